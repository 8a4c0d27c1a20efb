// Opens links with target "_blank" and a web or mail/phone address in the desktop's default handler.
(function () {
  'use strict';
  function onClick(event) {
    var node = event.target;
    while (node && node.nodeType !== 1) node = node.parentNode;
    for (; node; node = node.parentElement) {
      if (!node.matches || !node.matches('a')) continue;
      var href = node.href;
      if (node.getAttribute('href') && href && /^(https?:\/\/|mailto:|tel:)/.test(href) && node.target === '_blank') {
        window.__QUILLMERE__.invoke('plugin:shell|open', { path: href });
        event.preventDefault();
      }
      return;
    }
  }
  function attach() {
    var body = document.querySelector('body');
    if (body) body.addEventListener('click', onClick);
  }
  if (document.readyState === 'complete' || document.readyState === 'interactive') attach();
  else document.addEventListener('DOMContentLoaded', attach, true);
})();
