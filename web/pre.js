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

// The browser's back button (a phone's back too) is the game's back key: it closes the popup
// on top, pauses a hand or asks whether to leave, and the page is left only from that
// question. The game's entry in the history has a guard entry over it for the button to take
// back: put there at the first touch or key (a browser may pass over an entry made before
// the player did anything) and again each time the button takes it. Each entry's state
// counts the game's entries up to it, a reload's included, so that leaving goes back past
// all of them.
(function () {
  var leaving = false;
  function ours() { return history.state && history.state.quorvell ? history.state : null; }
  // This document's entry: the first of the game's, or the one a reload came back to.
  history.replaceState({ quorvell: 'base', entries: ours() ? ours().entries : 1 }, '');
  function guard() {
    var state = ours();
    if (!leaving && state && state.quorvell === 'base')
      history.pushState({ quorvell: 'back', entries: state.entries + 1 }, '');
  }
  for (var type of ['pointerdown', 'touchstart', 'keydown'])
    document.addEventListener(type, guard, { capture: true, passive: true });
  window.addEventListener('popstate', function () {
    if (leaving || !ours()) return;
    guard();
    if (Module._quorvell_back) Module._quorvell_back();
  });
  // "Leave the game? Yes": back past the game's entries to the page before it; a tab that
  // holds only the game is closed instead. Where the browser does neither, the game goes on.
  Module.quorvellLeave = function () {
    var state = ours();
    leaving = true;
    history.go(-(state ? state.entries : 1));
    setTimeout(function () {
      window.close();
      leaving = false;
      guard();
    }, 500);
  };
  // Come back to from the page after it, the game keeps the button for itself again.
  window.addEventListener('pageshow', function (e) {
    if (e.persisted) { leaving = false; guard(); }
  });
})();

// The game's state for the page's tests (see app/browser_page.h).
Module.quorvellState = function () {
  return JSON.parse(UTF8ToString(Module._quorvell_state()));
};
// What the native `quorvell deal --type T --seed S --random R` prints, made here.
Module.quorvellDeal = function (gameType, seed, tournamentValue) {
  return JSON.parse(UTF8ToString(Module._quorvell_deal(gameType, seed, tournamentValue)));
};
// What the native `quorvell deal --type daily --date D` prints, made here.
Module.quorvellDailyDeal = function (date) {
  return JSON.parse(Module.ccall('quorvell_daily_deal', 'string', ['string'], [date]));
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
