// The page around the game: the loading bar, the "tap to start" screen when the browser holds
// sound back until a gesture, the service worker for playing offline. The game's module
// (orin.js) and its data (the *.data packages and their loaders) are started from here.
(function () {
  'use strict';
  var bar = document.querySelector('#bar > div');
  var status = document.getElementById('status');
  var loading = document.getElementById('loading');
  var tap = document.getElementById('tap');
  var canvas = document.getElementById('canvas');

  // A failure of the module is logged with where it happened.
  window.addEventListener('error', function (e) {
    if (e.error && e.error.stack) console.error('Orin: ' + e.error.stack);
  });

  function setProgress(done, total) {
    if (total > 0) bar.style.width = Math.min(100, Math.round(100 * done / total)) + '%';
  }

  window.Module = {
    canvas: canvas,
    // The data packages report "Downloading data... (done/total)".
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) setProgress(parseFloat(m[1]), parseFloat(m[2]));
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    onAbort: function (what) { status.textContent = 'Orin stopped: ' + what; loading.hidden = false; },
    // The game's first frame is drawn: the loading cover goes.
    orinFirstFrame: function () {
      loading.hidden = true;
      window.orinFirstFrameMs = performance.now();
      window.orinReady = true;
      registerWorker();
      var ctx = window.Module.SDL2 && window.Module.SDL2.audioContext;
      if (ctx && ctx.state === 'suspended') askForTap(ctx);
    },
  };

  // Browsers start sound only after a gesture: the first tap or key resumes it.
  function askForTap(ctx) {
    tap.hidden = false;
    var go = function (e) {
      tap.hidden = true;
      ctx.resume();
      ['pointerdown', 'keydown', 'touchend'].forEach(function (t) { window.removeEventListener(t, go, true); });
      if (e.target === tap) e.stopPropagation();
    };
    ['pointerdown', 'keydown', 'touchend'].forEach(function (t) { window.addEventListener(t, go, true); });
  }

  function load(src) {
    return new Promise(function (resolve, reject) {
      var s = document.createElement('script');
      s.src = src;
      s.onload = resolve;
      s.onerror = function () { reject(new Error('cannot load ' + src)); };
      document.body.appendChild(s);
    });
  }
  // The title's data first, then the game's module.
  load('data.js').then(function () { return load('orin.js'); }).catch(function (e) {
    status.textContent = String(e.message || e);
  });

  // After the first frame, so its download never competes with the title's.
  function registerWorker() {
    if (!("serviceWorker" in navigator) || location.protocol === "file:") return;
    navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('no offline play: ' + e); });
  }
})();
