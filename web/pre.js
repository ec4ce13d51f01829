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
