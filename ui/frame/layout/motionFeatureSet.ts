// Loaded after the first page is drawn: until then animated elements show in their final state.
export { domAnimation as default } from 'motion/react';
