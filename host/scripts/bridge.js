// The page side of the host bridge, injected before any page script.
(function () {
  'use strict';
  if (window.__QUILLMERE__) return;
  var settings = __QM_BRIDGE_SETTINGS__;
  var SERIALIZE = '__qmSerialize';
  var callbacks = new Map();
  var queue = [];
  var usePostMessage = !settings.endpoint;
  // Set by the window's bridge extension before any script of the page runs.
  var bulkRoad = typeof window.__QUILLMERE_BULK__ === 'function' ? window.__QUILLMERE_BULK__ : null;

  function randomId() {
    var a = new Uint32Array(1);
    window.crypto.getRandomValues(a);
    return a[0];
  }

  function transformCallback(fn, once) {
    var id = randomId();
    while (callbacks.has(id)) id = randomId();
    callbacks.set(id, { fn: fn, once: !!once });
    return id;
  }

  function fire(id, value) {
    var entry = callbacks.get(id);
    if (!entry) {
      console.warn('[Quillmere] reply for an unknown callback ' + id + ' was dropped (the page may have reloaded)');
      return;
    }
    if (entry.once) callbacks.delete(id);
    entry.fn(value);
  }

  function Channel(onmessage) {
    var self = this;
    this.onmessage = onmessage || function () {};
    this.__next = 0;
    this.__pending = new Map();
    this.id = transformCallback(function (msg) { self.__receive(msg); }, false);
  }
  Channel.prototype.__receive = function (msg) {
    this.__pending.set(msg.index, msg);
    while (this.__pending.has(this.__next)) {
      var m = this.__pending.get(this.__next);
      this.__pending.delete(this.__next);
      this.__next += 1;
      if (m.end) {
        callbacks.delete(this.id);
        return;
      }
      this.onmessage(m.message);
    }
  };
  Channel.prototype[SERIALIZE] = function () { return '__CHANNEL__:' + this.id; };
  Channel.prototype.toJSON = Channel.prototype[SERIALIZE];

  function Resource(rid) { this.rid = rid; }
  Resource.prototype.close = function () { return invoke('plugin:resources|close', { rid: this.rid }); };

  function isRaw(args) {
    return args instanceof ArrayBuffer || ArrayBuffer.isView(args) || Array.isArray(args);
  }

  function toBytes(args) {
    if (args instanceof ArrayBuffer) return new Uint8Array(args);
    if (ArrayBuffer.isView(args)) return new Uint8Array(args.buffer, args.byteOffset, args.byteLength);
    return Uint8Array.from(args);
  }

  function replacer(key, value) {
    if (value instanceof Map) return Object.fromEntries(value);
    if (value instanceof Uint8Array) return Array.from(value);
    if (value instanceof ArrayBuffer) return Array.from(new Uint8Array(value));
    if (value && typeof value === 'object' && typeof value[SERIALIZE] === 'function') return value[SERIALIZE]();
    return value;
  }

  function decode(contentType, buffer) {
    if (contentType.indexOf('application/json') === 0) return JSON.parse(new TextDecoder().decode(buffer));
    if (contentType.indexOf('text/plain') === 0) return new TextDecoder().decode(buffer);
    return buffer;
  }

  function sendByPostMessage(call) {
    var handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers[settings.messageHandler];
    if (!handler) {
      fire(call.error, 'the host bridge has no transport');
      return;
    }
    var raw = isRaw(call.args);
    handler.postMessage(JSON.stringify({
      cmd: call.cmd, callback: call.callback, error: call.error, key: settings.key,
      raw: raw, headers: (call.options && call.options.headers) || {},
      payload: raw ? Array.from(toBytes(call.args)) : JSON.stringify(call.args, replacer),
    }));
  }

  function sendByFetch(call) {
    var raw = isRaw(call.args);
    var headers = Object.assign({}, (call.options && call.options.headers) || {});
    headers['Content-Type'] = raw ? 'application/octet-stream' : 'application/json';
    headers['Quillmere-Key'] = settings.key;
    headers['Quillmere-Callback'] = String(call.callback);
    headers['Quillmere-Error'] = String(call.error);
    fetch(settings.endpoint + encodeURIComponent(call.cmd), {
      method: 'POST',
      body: raw ? toBytes(call.args) : JSON.stringify(call.args, replacer),
      headers: headers,
    }).then(function (response) {
      var result = response.headers.get('Quillmere-Result');
      if (result !== 'ok' && result !== 'error') {
        // No reply at all: the request was refused before anything ran.
        return;
      }
      var type = response.headers.get('Content-Type') || '';
      return response.arrayBuffer().then(function (buffer) {
        fire(result === 'ok' ? call.callback : call.error, decode(type, buffer));
      });
    }).catch(function (e) {
      console.warn('[Quillmere] the command endpoint failed, using the message channel from now on', e);
      usePostMessage = true;
      sendByPostMessage(call);
    });
  }

  // Texts this long travel beside the arguments' JSON as plain UTF-8 (host/framework/body_parts.hpp).
  var LONG_TEXT = 65536;

  // The value with its long texts (of plain objects and arrays) replaced by empty ones, each
  // recorded in parts with its JSON pointer. A text that is no well-formed UTF-16 stays in place.
  function takeLongTexts(value, pointer, parts) {
    if (typeof value === 'string') {
      if (value.length < LONG_TEXT || !value.isWellFormed || !value.isWellFormed()) return value;
      parts.push([pointer, value]);
      return '';
    }
    var copy = null;
    if (Array.isArray(value)) {
      for (var i = 0; i < value.length; i++) {
        var item = takeLongTexts(value[i], pointer + '/' + i, parts);
        if (item !== value[i]) (copy = copy || value.slice())[i] = item;
      }
    } else if (value && Object.getPrototypeOf(value) === Object.prototype && typeof value.toJSON !== 'function') {
      Object.keys(value).forEach(function (key) {
        var field = takeLongTexts(value[key], pointer + '/' + key.replace(/~/g, '~0').replace(/\//g, '~1'), parts);
        if (field !== value[key]) (copy = copy || Object.assign({}, value))[key] = field;
      });
    }
    return copy || value;
  }

  // The body for the bulk road: raw bytes, the arguments' JSON, or the JSON and its long texts.
  function bulkBody(call, headers) {
    if (isRaw(call.args)) {
      headers['Content-Type'] = 'application/octet-stream';
      return toBytes(call.args);
    }
    var parts = [];
    var args = takeLongTexts(call.args, '', parts);
    var text = JSON.stringify(args, replacer);
    if (!parts.length) {
      headers['Content-Type'] = 'application/json';
      return text;
    }
    // The extension writes each text as UTF-8 and gives the host the size of each piece.
    var pieces = [text];
    var pointers = [];
    parts.forEach(function (part) {
      pointers.push(part[0]);
      pieces.push(part[1]);
    });
    headers['Content-Type'] = 'application/x-quillmere-parts';
    headers['Quillmere-Parts'] = JSON.stringify(pointers);
    return pieces;
  }

  // The web process's own road to the host, when the window has one (host/webprocess): taken
  // for every call while it lasts. "unsent" means the host took nothing, so the endpoint may
  // carry the call instead; a call the host took is never sent twice.
  function sendByBulk(call) {
    var headers = Object.assign({}, (call.options && call.options.headers) || {});
    var body = bulkBody(call, headers);
    headers['Quillmere-Key'] = settings.key;
    bulkRoad(call.cmd, JSON.stringify(headers), body).then(
      function (answer) {
        if (answer[0] === 'unsent') {
          console.warn('[Quillmere] the bridge extension took nothing (' + answer[1] + '), using the command endpoint');
          bulkRoad = null;
          sendByFetch(call);
          return;
        }
        if (answer[0] !== 'ok' && answer[0] !== 'error') return; // refused before anything ran
        fire(answer[0] === 'ok' ? call.callback : call.error, decode(answer[1], answer[2]));
      },
      function (e) {
        fire(call.error, 'the host bridge failed: ' + String(e));
      }
    );
  }

  function transportReady() {
    return usePostMessage ? !!(window.webkit && window.webkit.messageHandlers) : typeof fetch === 'function';
  }

  function send(call) {
    if (bulkRoad) sendByBulk(call);
    else if (usePostMessage) sendByPostMessage(call);
    else sendByFetch(call);
  }

  function flush() {
    if (!transportReady()) {
      setTimeout(flush, 50);
      return;
    }
    var pending = queue;
    queue = [];
    pending.forEach(send);
  }

  function invoke(cmd, args, options) {
    if (args === undefined) args = {};
    return new Promise(function (resolve, reject) {
      var callback = transformCallback(function (v) { callbacks.delete(error); resolve(v); }, true);
      var error = transformCallback(function (e) { callbacks.delete(callback); reject(e); }, true);
      var call = { cmd: cmd, args: args, options: options, callback: callback, error: error };
      if (queue.length === 0 && transportReady()) send(call);
      else {
        queue.push(call);
        if (queue.length === 1) setTimeout(flush, 50);
      }
    });
  }

  // Replies and channel messages pushed by the host.
  function reply(id, ok, contentType, body) {
    var value = body;
    if (contentType.indexOf('application/json') === 0 && typeof body === 'string') value = JSON.parse(body);
    else if (contentType.indexOf('application/octet-stream') === 0 && Array.isArray(body)) value = Uint8Array.from(body).buffer;
    fire(id, value);
  }

  function channelMessage(id, message) { fire(id, message); }

  // Downloads handed over by the page, watched by address until the host says how they ended.
  var downloadWatchers = new Map();
  function watchDownload(url, onReport) {
    downloadWatchers.set(url, onReport);
    return function () { downloadWatchers.delete(url); };
  }
  function downloadReport(report) {
    var onReport = downloadWatchers.get(report.url);
    if (!onReport) return;
    if (report.outcome !== 'started') downloadWatchers.delete(report.url);
    onReport(report);
  }

  // Channel messages fetched from the host when it cannot push them (the loopback test host).
  function pollEvents() {
    fetch(settings.events, { method: 'POST', headers: { 'Quillmere-Key': settings.key } })
      .then(function (r) { return r.json(); })
      .then(function (events) {
        events.forEach(function (e) { channelMessage(e[0], e[1]); });
        pollEvents();
      })
      .catch(function () { setTimeout(pollEvents, 500); });
  }

  Object.defineProperty(window, '__QUILLMERE__', {
    value: Object.freeze({
      invoke: invoke,
      transformCallback: transformCallback,
      Channel: Channel,
      Resource: Resource,
      metadata: Object.freeze({ windowLabel: settings.label, webviewLabel: settings.label }),
      watchDownload: settings.downloadReports ? watchDownload : undefined,
      __reply: reply,
      __channel: channelMessage,
      __download: downloadReport,
    }),
    configurable: false,
    writable: false,
  });
  if (settings.events) pollEvents();
})();
