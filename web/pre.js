// Runs inside game.js, before the game's main: the settings folder kept in the browser's
// storage (IndexedDB), and the hooks the page and the game call each other through.

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The game keeps its settings under $XDG_DATA_HOME/quorvell.
  ENV.XDG_DATA_HOME = '/data';
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('quorvell-data');
  FS.syncfs(true, function (err) {
    if (err) console.warn('quorvell: the stored settings could not be read:', err);
    removeRunDependency('quorvell-data');
  });
});

// Saving the data folder to storage: asked after every settings write; the writes of one
// frame go into one save, and a save asked for while one runs follows it.
(function () {
  var saving = false, again = false, queued = false;
  function save() {
    queued = false;
    if (saving) { again = true; return; }
    saving = true;
    FS.syncfs(false, function (err) {
      saving = false;
      if (err) console.warn('quorvell: the settings could not be stored:', err);
      if (again) { again = false; save(); }
    });
  }
  Module.quorvellSaveData = function () {
    if (queued) return;
    queued = true;
    setTimeout(save, 0);
  };
  // Whether a save is asked for or under way (tests wait for it before reloading).
  Module.quorvellSaving = function () { return queued || saving || again; };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module.quorvellSaveData();
  });
  window.addEventListener('pagehide', function () { Module.quorvellSaveData(); });
})();

// The game's state for the page's tests (see app/browser_page.h).
Module.quorvellState = function () {
  return JSON.parse(UTF8ToString(Module._quorvell_state()));
};
// What the native `quorvell deal --type T --seed S --random R` prints, made here.
Module.quorvellDeal = function (gameType, seed, tournamentValue) {
  return JSON.parse(UTF8ToString(Module._quorvell_deal(gameType, seed, tournamentValue)));
};
Module.quorvellSetIntSetting = function (key, value) {
  Module.ccall('quorvell_set_int_setting', null, ['string', 'number'], [key, value]);
};

// Persistent storage: the data folder lives in the browser's storage, which a browser may clear
// under storage pressure unless the site's storage is persistent. Asked once there is
// something to lose (the game calls this when it first stores a result) or when the game runs
// installed (from the home screen), never at a first visit's start: some browsers ask the
// player. Module.quorvellStorage says how it went (for the tests).
(function () {
  var asked = false;
  Module.quorvellStorage = { asked: false, persisted: null };
  Module.quorvellKeepData = function () {
    if (asked) return;
    asked = true;
    var storage = navigator.storage;
    if (!storage || !storage.persist) {
      Module.quorvellStorage = { asked: true, persisted: false, unsupported: true };
      return;
    }
    storage.persisted()
      .then(function (already) { return already || storage.persist(); })
      .then(function (persisted) { Module.quorvellStorage = { asked: true, persisted: persisted }; },
            function (e) { Module.quorvellStorage = { asked: true, persisted: false, error: String(e) }; });
  };
  var installed = (window.matchMedia &&
      window.matchMedia('(display-mode: fullscreen), (display-mode: standalone), (display-mode: minimal-ui)').matches) ||
    navigator.standalone === true;
  if (installed) Module.quorvellKeepData();
  window.addEventListener('appinstalled', function () { Module.quorvellKeepData(); });
})();
