// A page whose pending save does not finish in time: the window still closes, after the grace
// time. The promise stays reachable (its resolver is kept), as a save in progress would be.
const pending = new Promise((resolve) => { window.__finishSaveLater = resolve; });
window.__quillmereFlush = () => pending;
return 'ready';
