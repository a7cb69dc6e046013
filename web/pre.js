// Runs inside the game's module before main: the saved data (the preference store's folder)
// lives in the browser's IndexedDB. It is read in before the game starts, and written back
// after every save; a failed write is logged and tried again.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var root = '/saves';
  FS.mkdir(root);
  FS.mount(IDBFS, {}, root);
  ENV.XDG_DATA_HOME = root;
  addRunDependency('orin-saves');
  FS.syncfs(true, function (err) {
    if (err) console.error('Orin: the saved data could not be read from the browser storage: ' + err);
    removeRunDependency('orin-saves');
  });
});

(function () {
  var running = false, again = false, retryMs = 500;
  function sync() {
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) {
        console.error('Orin: saving to the browser storage failed (' + err + '); trying again in ' + retryMs + ' ms');
        setTimeout(sync, retryMs);
        retryMs = Math.min(retryMs * 2, 30000);
        return;
      }
      retryMs = 500;
      Module.orinSyncs = (Module.orinSyncs || 0) + 1;
      if (again) { again = false; sync(); }
    });
  }
  Module.orinPersist = sync;
})();

// The frame loop sleeps while nothing changes (engine/platform/BrowserLoop): a timer for the
// next due moment, and every event of the page that may change what is drawn wakes it at once.
// They are heard before SDL's own handlers (capture), which still get every one.
(function () {
  var timer = 0;
  function wake() { if (Module._orin_browser_wake) Module._orin_browser_wake(); }
  // A sleep that runs out steps one frame from the timer (orin_browser_timer); an event wakes
  // the loop back onto the animation frames at once.
  Module.orinSleep = function (ms) {
    timer = setTimeout(function () { timer = 0; if (Module._orin_browser_timer) Module._orin_browser_timer(); }, ms);
  };
  Module.orinCancelSleep = function () { if (timer) clearTimeout(timer); timer = 0; };
  if (typeof window === 'undefined') return;
  ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'touchstart', 'touchmove', 'touchend', 'touchcancel',
   'mousedown', 'mousemove', 'mouseup', 'wheel', 'keydown', 'keyup', 'resize', 'focus', 'blur', 'visibilitychange',
   'fullscreenchange', 'orientationchange'].forEach(function (type) {
    window.addEventListener(type, wake, { capture: true, passive: true });
  });
})();
