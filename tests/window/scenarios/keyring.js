// Key protection with no session bus: the key is kept in the application-data folder.
const invoke = window.__QUILLMERE__.invoke;
const sealed = await invoke('plugin:keyring|protect', { text: 'sk-ventana-123' });
const opened = await invoke('plugin:keyring|unprotect', { text: sealed });
return [sealed.startsWith('qmk1:'), sealed.includes('sk-ventana'), opened];
