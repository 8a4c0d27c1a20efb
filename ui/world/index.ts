// The world encyclopedia: the worldbuilding page, its sections and the connection graph.

export { default as WorldbuildingPage } from './page/WorldbuildingPage';
