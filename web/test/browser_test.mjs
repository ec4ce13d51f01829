// Plays the built site in a phone-sized, touch-enabled headless Chromium: through the main
// screen (its sound device open) into a hand, a deck draw and a card played by touch, a turn
// to landscape and back, the browser's back button and a hidden page or lost focus pausing
// the hand, leaving from the question only, a reload that keeps the sound setting, a reload
// in the middle of a cash match (reported once at the next start, and said), and deals made in
// the page against the native `quorvell deal`; persistent storage asked for once a result is
// stored, not before; the home-screen icons at their sizes; a new build put up behind a host
// that lets files be cached for ten minutes, offered by the running page and running at the
// second start; and the daily deal of the page's local date. Screenshots go to --shots; the
// figures of the run (first picture, the main-loop callback's time during the hand, download
// size, whether storage is persistent) to --shots/figures.json.
//
//   node web/test/browser_test.mjs --site DIR --chromium PATH --native PATH --shots DIR
//          --playwright DIR
// Exit status 0 when every step passed; 1 with the failed step named otherwise.

import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { serveSite, SITE_FILES } from '../serve.mjs';

const args = Object.fromEntries(
  process.argv.slice(2).flatMap((a, i, all) => (a.startsWith('--') ? [[a.slice(2), all[i + 1]]] : [])));
for (const need of ['site', 'chromium', 'native', 'shots', 'playwright'])
  if (!args[need]) { console.error(`browser test: --${need} is missing`); process.exit(2); }
const { chromium } = createRequire(join(args.playwright, 'node_modules') + '/')('playwright-core');

const PHONE = { width: 390, height: 844 };
const STEP_MS = 20000;      // the longest any one step may take
const WHOLE_MS = 240000;    // the whole test
const GameType = { Tutorial: 0, SinglePlay: 1, MultiPlay: 2 };
const Orientation = { Portrait: 1, Landscape: 3 };

mkdirSync(args.shots, { recursive: true });
const consoleLines = [];
let page, server, shotNumber = 0;

const wholeTimer = setTimeout(() => {
  console.error(`browser test: FAILED: the whole test took over ${WHOLE_MS / 1000} s`);
  process.exit(1);
}, WHOLE_MS);

async function shot(name) {
  const file = join(args.shots, `${String(++shotNumber).padStart(2, '0')}-${name}.png`);
  await page.screenshot({ path: file, timeout: 10000 });
  return file;
}

const state = () => page.evaluate(() => Module.quorvellState());

// Waits until `test(state)` holds; fails with `what` and the last state.
async function until(what, test, timeout = STEP_MS) {
  const start = Date.now();
  let last;
  while (Date.now() - start < timeout) {
    last = await state().catch((e) => ({ error: e.message }));
    if (!last.error && test(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error(`${what}: not within ${timeout / 1000} s; last state: ${JSON.stringify(last)}`);
}

async function tap([x, y]) {
  await page.touchscreen.tap(x, y);
}

// Loads the page (`how`: an address, 'reload', or a function that makes the page load) and
// waits for the game's first picture; the page's own clock says when.
async function load(how, on = page) {
  if (how === 'reload') await on.reload({ timeout: STEP_MS });
  else if (typeof how === 'function') await how();
  else await on.goto(how, { timeout: STEP_MS });
  await on.waitForFunction(() => window.quorvellTimes && (window.quorvellTimes.firstPicture || window.quorvellError),
    null, { timeout: STEP_MS });
  const error = await on.evaluate(() => window.quorvellError);
  if (error) throw new Error(`the page reports: ${error}`);
  return on.evaluate(() => window.quorvellTimes.firstPicture);
}

// From whatever the game opens with (a consent screen, the main screen, a lobby) to a hand
// on the board. A finished tutorial unlocks the practice control; where the main screen has
// no practice control yet, the test marks the tutorial done and loads again.
async function reachHand() {
  for (let round = 0; round < 12; ++round) {
    const s = await until('a screen with controls or a board', (s) => s.board || Object.keys(s.controls).length > 0);
    if (s.board && s.screen === 'GameScreen' && s.board.deckTop) return s;
    const c = s.controls;
    if (c.ConsentAcceptButton) await tap(c.ConsentAcceptButton);
    else if (c.PracticeButton) await tap(c.PracticeButton);
    else if (c.PlayButton && s.screen === 'MainScreen') {
      await page.evaluate(() => Module.quorvellSetIntSetting('tutorial', 1));
      await page.waitForFunction(() => !Module.quorvellSaving(), null, { timeout: STEP_MS });
      await load('reload');
    } else await page.waitForTimeout(300);
    await page.waitForTimeout(400);
  }
  throw new Error(`no hand reached; last state: ${JSON.stringify(await state())}`);
}

// The board at rest: nothing of the hand under way (no card flying, no award counting up).
const settled = (s) => s.board && s.board.idle && s.board.stashTop;

const steps = [];
const step = (name, run) => steps.push({ name, run });
const figures = {};

step('the page loads and draws', async ({ url }) => {
  figures.firstPictureMs = await load(url);
  figures.runtimeReadyMs = await page.evaluate(() => window.quorvellTimes.runtimeReady);
  const storage = await page.evaluate(() => Module.quorvellStorage);
  if (storage.asked) throw new Error('a first start in a tab asked for persistent storage at once');
  await shot('first-picture');
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { width: c.width, height: c.height, loading: document.getElementById('loading').className };
  });
  if (canvas.width !== PHONE.width * 2 || canvas.height !== PHONE.height * 2)
    throw new Error(`the canvas is ${canvas.width}x${canvas.height}, not the viewport at scale 2`);
  if (!/gone/.test(canvas.loading)) throw new Error('the loading indicator is still up');
});

// Past a first-launch consent screen, if one comes, to the main screen.
async function toMainScreen() {
  for (let round = 0; round < 20; ++round) {
    const s = await state();
    if (s.screen === 'MainScreen' && s.controls.SoundToggle && !s.controls.ConsentAcceptButton) return s;
    if (s.controls && s.controls.ConsentAcceptButton) await tap(s.controls.ConsentAcceptButton);
    await page.waitForTimeout(400);
  }
  throw new Error(`the main screen did not come; last state: ${JSON.stringify(await state())}`);
}

step('the main screen has no exit in a browser tab', async () => {
  const s = await toMainScreen();
  if (s.controls.ExitButton) throw new Error('the main screen shows ExitButton in a browser tab');
  await shot('main-screen');
});

step('the sound device is open once the first picture is up', async () => {
  await toMainScreen();
  const audio = await page.evaluate(() => {
    const sdl = Module.SDL2;
    return { device: !!(sdl && sdl.audio), context: sdl && sdl.audioContext ? sdl.audioContext.state : null };
  });
  const refused = consoleLines.find((l) => /no sound device/.test(l));
  if (refused) throw new Error(refused);
  if (!audio.device || !audio.context || audio.context === 'closed')
    throw new Error(`no open sound device in the page: ${JSON.stringify(audio)}`);
});

step('the sound switch turns the sound off and stores it', async () => {
  const s = await toMainScreen();
  if (s.voice !== 1) throw new Error(`a first start should have the sound on, not Voice ${s.voice}`);
  await tap(s.controls.SoundToggle);
  await until('Voice 0 after the tap', (t) => t.voice === 0);
  await page.waitForFunction(() => !Module.quorvellSaving(), null, { timeout: STEP_MS });
  await shot('sound-off');
});

step('a tap on practice opens a hand', async () => {
  const s = await reachHand();
  if (s.gameType !== GameType.SinglePlay && s.gameType !== GameType.MultiPlay)
    throw new Error(`expected a practice or match hand, got game type ${s.gameType}`);
  await until('the dealt board at rest', settled);
  await shot('hand');
  // The main loop's callback, timed from here for the figures.
  await page.evaluate(() => window.quorvellLoopTimes.splice(0));
});

step('a tap on the deck turns a fresh stash card', async () => {
  const before = await until('a deck card to draw', (s) => settled(s) && s.board.deckTop && !s.board.deckTop.blocked);
  await tap(before.board.deckTop.tap);
  const after = await until('the drawn card on the stash',
    (s) => s.board.deck === before.board.deck - 1 && s.board.stashTop.code === before.board.deckTop.code);
  if (after.board.stashTop.code !== before.board.deckTop.code) throw new Error('the wrong card came');
  await until('the drawn card landed', settled);
  await shot('drawn');
});

step('a tap on a playable pile card moves it to the stash', async () => {
  for (let draw = 0; draw < 25; ++draw) {
    const s = await until('the board at rest', settled);
    const pile = s.board.piles.findIndex((p) => p && p.playable);
    if (pile >= 0) {
      const card = s.board.piles[pile];
      await tap(card.tap);
      await until(`pile ${pile}'s card ${card.code} on the stash`, (t) => t.board.stashTop.code === card.code &&
        (!t.board.piles[pile] || t.board.piles[pile].code !== card.code));
      await until('the played card landed', settled);
      await shot('played');
      return;
    }
    if (!s.board.deckTop) break;
    await tap(s.board.deckTop.tap);
    await until('the next deck card on the stash', (t) => t.board.deck === s.board.deck - 1);
  }
  throw new Error('no pile card became playable in 25 draws');
});

step('the game turns to landscape and back', async () => {
  figures.loop = loopFigures(await page.evaluate(() => window.quorvellLoopTimes.splice(0)));
  await page.setViewportSize({ width: PHONE.height, height: PHONE.width });
  await until('landscape', (s) => s.orientation === Orientation.Landscape);
  await page.waitForTimeout(800);
  await shot('landscape');
  const wide = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  if (wide[0] !== PHONE.height * 2 || wide[1] !== PHONE.width * 2)
    throw new Error(`in landscape the canvas is ${wide.join('x')}`);
  await page.setViewportSize(PHONE);
  await until('portrait again', (s) => s.orientation === Orientation.Portrait);
  await page.waitForTimeout(800);
  await shot('portrait-again');
  const s = await state();
  if (!s.board || s.screen !== 'GameScreen') throw new Error('the hand is gone after turning');
});

// The browser's back button, through the history, as a player presses it.
async function browserBack() {
  await page.goBack({ waitUntil: 'commit', timeout: STEP_MS });
}
const popupsAre = (names) => (s) => JSON.stringify(s.popups) === JSON.stringify(names);

step('the browser back button pauses the hand and resumes it', async () => {
  await until('the board at rest', settled);
  const url = page.url();
  await browserBack();
  const paused = await until('the pause popup', (s) => popupsAre(['Pause'])(s) && s.clock && !s.clock.running);
  if (page.url() !== url) throw new Error(`back left the game for ${page.url()}`);
  await page.waitForTimeout(1000);
  if ((await state()).clock.left !== paused.clock.left) throw new Error('the clock ran under the pause');
  await shot('back-paused');
  await browserBack();
  await until('the hand resumed', (s) => popupsAre([])(s) && s.clock.running);
  if (page.url() !== url) throw new Error(`back left the game for ${page.url()}`);
});

step('a hidden page or a lost focus pauses the hand', async () => {
  const away = {
    'hidden page': () => page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }),
    'lost focus': () => page.evaluate(() => window.dispatchEvent(new FocusEvent('blur'))),
  };
  const back = () => page.evaluate(() => {
    delete document.hidden;
    delete document.visibilityState;
    document.dispatchEvent(new Event('visibilitychange'));
    window.dispatchEvent(new FocusEvent('focus'));
  });
  for (const [how, goAway] of Object.entries(away)) {
    await until('the hand running', (s) => popupsAre([])(s) && s.clock && s.clock.running);
    await goAway();
    const paused = await until(`paused by a ${how}`, (s) => popupsAre(['Pause'])(s) && !s.clock.running);
    await page.waitForTimeout(1000);
    if ((await state()).clock.left !== paused.clock.left) throw new Error(`the clock ran after a ${how}`);
    await back();
    await page.waitForTimeout(300);
    const still = await state();
    if (!popupsAre(['Pause'])(still)) throw new Error(`coming back resumed by itself after a ${how}`);
    await tap(still.controls.PauseCloseButton);
  }
  await until('the hand resumed', (s) => popupsAre([])(s) && s.clock.running);
});

step('a practice hand ended from the pause popup shows the analysis of its deal', async () => {
  const playing = await until('the pause control', (s) => popupsAre([])(s) && s.controls.PauseButton);
  await tap(playing.controls.PauseButton);
  const paused = await until('the pause popup', (s) => s.controls.EndGameButton);
  await tap(paused.controls.EndGameButton);
  // The analysis runs a slice a frame, some 500 frames: as many seconds as a headless page
  // takes for them.
  const done = await until('the best found for the deal and its watch control',
    (s) => popupsAre(['GameOver'])(s) && s.controls.WatchLineButton && s.controls.ResultsCloseButton,
    90000);
  await shot('analysed');
  await tap(done.controls.ResultsCloseButton);
  await until('the results closed', popupsAre([]));
});

step('back on the main screen asks to leave, and the page leaves only from there', async () => {
  const hand = await until('the back control of the practice hand', (s) => s.controls.BackButton);
  const url = page.url();
  await tap(hand.controls.BackButton);
  await until('the main screen', (s) => s.screen === 'MainScreen' && popupsAre([])(s));
  await browserBack();
  await until('the question', (s) => popupsAre(['ExitGame'])(s));
  await browserBack();
  await until('the question answered no', (s) => s.screen === 'MainScreen' && popupsAre([])(s));
  if (page.url() !== url) throw new Error(`back left the game for ${page.url()}`);
  await browserBack();
  const asked = await until('the question again, with a yes', (s) => popupsAre(['ExitGame'])(s) && s.controls.ExitYesButton);
  await shot('leave-question');
  await tap(asked.controls.ExitYesButton);
  await page.waitForURL((u) => u.href !== url, { timeout: STEP_MS });
  await load(url);
});

step('a reload keeps the sound setting', async () => {
  await load('reload');
  const s = await until('the game after the reload', (s) => Object.keys(s.controls).length > 0);
  if (s.voice !== 0) throw new Error(`after a reload Voice is ${s.voice}, not the stored 0`);
  await shot('reloaded');
});

step('a reload in the middle of a cash match reports it once and says so', async () => {
  await load('reload');
  const main = await until('the main screen', (s) => s.screen === 'MainScreen' && s.controls.PlayButton && popupsAre([])(s));
  await tap(main.controls.PlayButton);
  const lobby = await until('the lobby', (s) => s.lobby && s.controls.LobbyCashMatchButton);
  await tap(lobby.controls.LobbyCashMatchButton);
  await until('the cash match at rest', (s) => s.gameType === GameType.MultiPlay && settled(s));
  for (let move = 0; move < 25; ++move) {
    const s = await until('the board at rest', settled);
    if (s.board.score > 0) break;
    const pile = s.board.piles.find((p) => p && p.playable);
    await tap(pile ? pile.tap : s.board.deckTop.tap);
    await page.waitForTimeout(400);
  }
  const left = await until('a score to keep', (s) => settled(s) && s.board.score > 0);
  await page.waitForFunction(() => !Module.quorvellSaving(), null, { timeout: STEP_MS });
  await load('reload');
  const told = await until('the interrupted match told', (s) => popupsAre(['MatchInterrupted'])(s));
  if (JSON.stringify(told.reports) !== JSON.stringify([left.board.score]))
    throw new Error(`reported ${JSON.stringify(told.reports)}, not the ${left.board.score} the match had`);
  await shot('match-interrupted');
  await tap(told.controls.MatchInterruptedOkButton);
  await until('the main screen', (s) => s.screen === 'MainScreen' && popupsAre([])(s));
  await page.waitForFunction(() => !Module.quorvellSaving(), null, { timeout: STEP_MS });
  await load('reload');
  await until('the main screen after another reload', (s) => s.screen === 'MainScreen' && s.controls.PlayButton);
  await page.waitForTimeout(500);
  const again = await state();
  if (again.reports.length !== 0 || !popupsAre([])(again))
    throw new Error(`after another reload: reports ${JSON.stringify(again.reports)}, popups ${JSON.stringify(again.popups)}`);
});

// The system asks for less motion: the game follows it from the next start, and a hand plays
// with what would travel shown in place (a card is on the stash from the moment it is tapped,
// and lands as it would have).
step('with the system asking for reduced motion a hand plays', async () => {
  await page.emulateMedia({ reducedMotion: 'reduce' });
  try {
    await load('reload');
    const first = await until('the game with reduced motion', (s) => Object.keys(s.controls).length > 0);
    if (first.reducedMotion !== true) throw new Error('the game does not follow prefers-reduced-motion');
    await reachHand();
    let moved = false;
    for (let draw = 0; draw < 25 && !moved; ++draw) {
      const s = await until('the board at rest', settled);
      const pile = s.board.piles.findIndex((p) => p && p.playable);
      const card = pile >= 0 ? s.board.piles[pile] : s.board.deckTop;
      if (!card) break;
      await tap(card.tap);
      const onStash = await until(`card ${card.code} on the stash`, (t) => t.board.stashTop.code === card.code, 5000);
      const [x, y] = onStash.board.stashTop.tap, [sx, sy] = s.board.stashTop.tap;
      if (Math.abs(x - sx) > 1 || Math.abs(y - sy) > 1)
        throw new Error(`card ${card.code} travels: at ${onStash.board.stashTop.tap}, the stash at ${s.board.stashTop.tap}`);
      await until('the card landed', settled);
      moved = pile >= 0;
    }
    if (!moved) throw new Error('no pile card became playable in 25 draws');
    await shot('reduced-motion-hand');
  } finally {
    await page.emulateMedia({ reducedMotion: 'no-preference' });
  }
});

step('it starts again without a network, from the service worker', async () => {
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: STEP_MS });
  await page.context().setOffline(true);
  const served = server.requests;
  try {
    await load('reload');
    if (server.requests !== served) throw new Error(`offline, the reload still asked the server ${server.requests - served} times`);
    await until('the game offline', (s) => Object.keys(s.controls).length > 0);
    await shot('offline');
  } finally {
    await page.context().setOffline(false);
  }
});

step('deals in the page equal the native ones', async () => {
  const cases = [
    { type: 'tutorial', gameType: GameType.Tutorial, seed: 1, random: 0 },
    { type: 'single', gameType: GameType.SinglePlay, seed: 12345, random: 0 },
    { type: 'single', gameType: GameType.SinglePlay, seed: -7, random: 0 },
    { type: 'multi', gameType: GameType.MultiPlay, seed: 1, random: 0.3712 },
    { type: 'multi', gameType: GameType.MultiPlay, seed: 99, random: 0.999 },
  ];
  for (const c of cases) {
    const native = JSON.parse(execFileSync(args.native,
      ['deal', '--type', c.type, '--seed', String(c.seed), '--random', String(c.random)],
      { encoding: 'utf8', timeout: 30000 }));
    const web = await page.evaluate(([t, s, r]) => Module.quorvellDeal(t, s, r), [c.gameType, c.seed, c.random]);
    if (JSON.stringify(web) !== JSON.stringify(native))
      throw new Error(`deal ${JSON.stringify(c)} differs:\n  page:   ${JSON.stringify(web)}\n  native: ${JSON.stringify(native)}`);
  }
});

step('persistent storage is asked for once a result is stored', async () => {
  const before = await page.evaluate(() => Module.quorvellStorage);
  if (before.asked) throw new Error('asked before anything worth keeping was stored');
  // What the end of a first hand stores (the tutorial finished), as the game stores it.
  await page.evaluate(() => Module.quorvellSetIntSetting('tutorial', 1));
  const after = await page.waitForFunction(() => Module.quorvellStorage.asked && Module.quorvellStorage.persisted !== null &&
    Module.quorvellStorage, null, { timeout: STEP_MS }).then((h) => h.jsonValue());
  const persisted = await page.evaluate(() => navigator.storage.persisted());
  if (after.persisted !== persisted) throw new Error(`the page says ${after.persisted}, the browser ${persisted}`);
  figures.storagePersisted = persisted;
});

step('the home-screen icons are there, at their sizes', async () => {
  const icons = await page.evaluate(async () => {
    const manifest = await (await fetch('manifest.webmanifest', { cache: 'no-store' })).json();
    const apple = document.querySelector('link[rel="apple-touch-icon"]');
    const wanted = manifest.icons.filter((i) => i.type === 'image/png')
      .map((i) => ({ src: i.src, sizes: i.sizes, purpose: i.purpose }));
    if (apple) wanted.push({ src: apple.getAttribute('href'), sizes: '180x180', purpose: 'apple-touch-icon' });
    const found = [];
    for (const icon of wanted) {
      const image = new Image();
      image.src = icon.src;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.naturalWidth;
      canvas.height = image.naturalHeight;
      const g = canvas.getContext('2d');
      g.drawImage(image, 0, 0);
      found.push({ ...icon, width: image.naturalWidth, height: image.naturalHeight,
        cornerAlpha: g.getImageData(0, 0, 1, 1).data[3] });
    }
    return found;
  });
  const want = [['any', '192x192'], ['any', '512x512'], ['maskable', '512x512'], ['apple-touch-icon', '180x180']];
  for (const [purpose, sizes] of want) {
    const icon = icons.find((i) => i.purpose === purpose && i.sizes === sizes);
    if (!icon) throw new Error(`no ${purpose} icon of ${sizes}: ${JSON.stringify(icons)}`);
    if (`${icon.width}x${icon.height}` !== sizes) throw new Error(`${icon.src} is ${icon.width}x${icon.height}, not ${sizes}`);
    // A launcher that cuts its own shape needs the square filled to its corners.
    const bleeds = purpose !== 'any';
    if (bleeds !== (icon.cornerAlpha === 255)) throw new Error(`${icon.src}: corner alpha ${icon.cornerAlpha}`);
  }
});

step('a new build behind a caching host reaches the player by the second start', async ({ browser }) => {
  // The site copied to a folder served as an ordinary static host serves: every file may be
  // kept for ten minutes.
  const deployed = mkdtempSync(join(tmpdir(), 'quorvell-site-'));
  for (const name of Object.keys(SITE_FILES)) copyFileSync(join(args.site, name), join(deployed, name));
  const host = await serveSite(deployed, { port: 0, cacheControl: 'public, max-age=600' });
  const context = await browser.newContext({ viewport: PHONE, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  try {
    const on = await context.newPage();
    const url = `http://127.0.0.1:${host.address().port}/`;
    await load(url, on);
    await on.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: STEP_MS });
    await load('reload', on);
    // Put up a new build over the files being served: another page and another version.
    const marker = '<meta name="quorvell-build" content="redeployed">';
    writeFileSync(join(deployed, 'index.html'),
      readFileSync(join(args.site, 'index.html'), 'utf8').replace('<title>', `${marker}\n<title>`));
    writeFileSync(join(deployed, 'sw.js'),
      readFileSync(join(args.site, 'sw.js'), 'utf8').replace(/const VERSION = '([^']*)'/, "const VERSION = '$1-redeployed'"));
    const redeployed = () => on.evaluate(() => !!document.querySelector('meta[name="quorvell-build"]'));
    // The first start after it runs what the player had, finds the new build and offers it.
    await load('reload', on);
    if (!(await redeployed())) {
      await on.waitForFunction(() => window.quorvellNewVersion === true, null, { timeout: STEP_MS });
      const notice = await on.evaluate(() => {
        const box = document.getElementById('update');
        return { shown: !box.hidden && box.getBoundingClientRect().height > 0, text: box.textContent };
      });
      if (!notice.shown) throw new Error('no notice of the new version');
      await on.screenshot({ path: join(args.shots, `${String(++shotNumber).padStart(2, '0')}-new-version.png`) });
      // The second start: the reload the notice offers (a new document, not the page's own
      // history entries).
      const button = await on.$('#update-reload');
      await load(() => Promise.all([on.waitForEvent('domcontentloaded', { timeout: STEP_MS }), button.tap()]), on);
    }
    if (!(await redeployed())) {
      const worker = await on.evaluate(async () => ({
        caches: await caches.keys(),
        controller: navigator.serviceWorker.controller && navigator.serviceWorker.controller.state,
      }));
      throw new Error(`the second start after the new build still ran the old one (${JSON.stringify(worker)})`);
    }
    await on.waitForFunction(() => Object.keys(Module.quorvellState().controls).length > 0, null, { timeout: STEP_MS });
  } finally {
    await context.close().catch(() => {});
    host.close();
    rmSync(deployed, { recursive: true, force: true });
  }
});

// The daily deal, in a page of its own whose browser is in UTC+14: the day is the page's
// local date, its cards the native deal of that date, its results show the line to share with
// the analyser's best once it is in (and copy it), its line can be watched, nothing goes to
// the tournament, and after a reload the day stays played.
const DAILY_ZONE = 'Pacific/Kiritimati';
const localDate = (zone) => new Intl.DateTimeFormat('en-CA',
  { timeZone: zone, year: 'numeric', month: '2-digit', day: '2-digit' }).format(new Date());
const grouped = (n) => String(n).replace(/\B(?=(\d{3})+(?!\d))/g, ',');

step('the daily deal is the local date\'s, dealt as natively, and counted once', async ({ url }) => {
  const mainPage = page;
  const context = await mainPage.context().browser().newContext(
    { viewport: PHONE, deviceScaleFactor: 2, hasTouch: true, isMobile: true, timezoneId: DAILY_ZONE });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(url).origin });
  await context.addInitScript(timeLoopCallbacks);
  page = await context.newPage();
  page.setDefaultTimeout(STEP_MS);
  page.on('console', (m) => consoleLines.push(`daily page ${m.type()}: ${m.text()}`));
  try {
    await load(url);
    await toMainScreen();
    await page.evaluate(() => Module.quorvellSetIntSetting('tutorial', 1));
    await page.waitForFunction(() => !Module.quorvellSaving(), null, { timeout: STEP_MS });
    await load('reload');
    const before = localDate(DAILY_ZONE);
    const main = await until('the daily control', (s) => s.screen === 'MainScreen' && s.controls.DailyButton);
    const date = main.daily.today;
    if (date !== before && date !== localDate(DAILY_ZONE))
      throw new Error(`the page's daily date is ${date}, not the local date ${before} in ${DAILY_ZONE}`);

    await tap(main.controls.DailyButton);
    const start = await until('the daily popup, open to play',
      (s) => popupsAre(['DailyDeal'])(s) && s.daily.popup.playable && s.controls.DailyPlayButton);
    await page.waitForTimeout(500);
    await shot('daily-start');
    const native = JSON.parse(execFileSync(args.native, ['deal', '--type', 'daily', '--date', date],
      { encoding: 'utf8', timeout: 30000 }));
    const made = await page.evaluate((d) => Module.quorvellDailyDeal(d), date);
    if (JSON.stringify(made) !== JSON.stringify(native))
      throw new Error(`the daily deal of ${date} differs:\n  page:   ${JSON.stringify(made)}\n  native: ${JSON.stringify(native)}`);

    await tap(start.controls.DailyPlayButton);
    const dealt = await until('the daily hand at rest', (s) => s.gameType === 3 && settled(s));
    const uncovered = dealt.board.piles.map((p) => p && p.code);
    if (JSON.stringify(uncovered) !== JSON.stringify(native.piles.map((p) => p[p.length - 1])) ||
        dealt.board.stashTop.code !== native.deck[native.deck.length - 1])
      throw new Error(`the board in the page (${JSON.stringify(uncovered)}, stash ${dealt.board.stashTop.code}) is not the daily deal of ${date}`);
    for (let move = 0; move < 10; ++move) {
      const s = await until('the board at rest', settled);
      const pile = s.board.piles.find((p) => p && p.playable);
      if (!pile && !s.board.deckTop) break;
      await tap(pile ? pile.tap : s.board.deckTop.tap);
      await page.waitForTimeout(300);
    }
    const played = await until('the board at rest', settled);
    await tap(played.controls.PauseButton);
    const paused = await until('the pause popup', (s) => popupsAre(['Pause'])(s) && s.controls.EndGameButton);
    await tap(paused.controls.EndGameButton);
    const results = await until('the daily results', (s) => popupsAre(['GameOver'])(s) && s.daily.results &&
      s.daily.results.daily && s.controls.DailyShareButton);
    // While the deal is analysed the line holds the score alone; once the analysis is in, the
    // analyser's best too, kept in the record.
    const alone = `Quorvell daily ${date}: ${grouped(results.board.score)}`;
    if (results.daily.record.dealBest == null && results.daily.results.line !== alone)
      throw new Error(`while the deal is analysed the results' line is "${results.daily.results.line}", not "${alone}"`);
    await shot('daily-analysing');
    const analysing = Date.now();
    await page.evaluate(() => window.quorvellLoopTimes.splice(0));
    const analysed = await until('the analyser\'s best for the daily deal and its watch control',
      (s) => popupsAre(['GameOver'])(s) && s.daily.record.dealBest != null && s.controls.WatchLineButton, 90000);
    // How long the analysis took in all, and what a frame cost meanwhile.
    figures.dailyAnalysisSeconds = Math.round((Date.now() - analysing) / 100) / 10;
    figures.dailyAnalysisLoop = loopFigures(await page.evaluate(() => window.quorvellLoopTimes.splice(0)));
    const line = `${alone} of ${grouped(analysed.daily.record.dealBest)}`;
    if (analysed.daily.results.line !== line)
      throw new Error(`the results' line is "${analysed.daily.results.line}", not "${line}"`);
    await page.waitForTimeout(500);
    await shot('daily-results');
    // The analyser's line plays for the daily deal as for the others, and leads back.
    await tap(analysed.controls.WatchLineButton);
    const watching = await until('the daily line watched', (s) => s.controls.ReplayLeaveButton && !s.controls.DailyShareButton);
    await until('the watched line scoring', (s) => s.controls.ReplayLeaveButton && s.board && s.board.score > 0, 30000);
    await page.waitForTimeout(500);
    await shot('daily-watching');
    await tap(watching.controls.ReplayLeaveButton);
    await until('the daily results again', (s) => popupsAre(['GameOver'])(s) && s.controls.DailyShareButton &&
      s.daily.results.line === line);
    await tap((await state()).controls.DailyShareButton);
    const shared = await until('the line handed over', (s) => s.daily.shared === line);
    if (!shared.daily.results.copied && !(await page.evaluate(() => !!navigator.share)))
      throw new Error('the line was neither copied nor handed to a share sheet');
    if (shared.daily.results.copied) {
      const clipboard = await page.evaluate(() => navigator.clipboard.readText());
      if (clipboard !== line) throw new Error(`the clipboard holds "${clipboard}", not "${line}"`);
    }
    await tap(shared.controls.ResultsCloseButton);
    await until('the main screen, the day played', (s) => s.screen === 'MainScreen' && s.daily.mark === true);
    if ((await state()).reports.length !== 0) throw new Error('the daily deal reported a score to the tournament');

    await page.waitForFunction(() => !Module.quorvellSaving(), null, { timeout: STEP_MS });
    await load('reload');
    const again = await until('the daily control after a reload', (s) => s.screen === 'MainScreen' && s.controls.DailyButton);
    await tap(again.controls.DailyButton);
    const done = await until('the daily popup, played', (s) => popupsAre(['DailyDeal'])(s) && s.daily.popup);
    if (done.daily.popup.playable || done.controls.DailyPlayButton || done.daily.popup.line !== line)
      throw new Error(`after a reload the day offers another attempt: ${JSON.stringify(done.daily.popup)}`);
    await page.waitForTimeout(500);
    await shot('daily-played');
  } finally {
    await context.close().catch(() => {});
    page = mainPage;
  }
});

function loopFigures(times) {
  if (times.length === 0) return null;
  const sorted = [...times].sort((a, b) => a - b);
  const mean = times.reduce((a, b) => a + b, 0) / times.length;
  return { callbacks: times.length, meanMs: +mean.toFixed(3), p95Ms: +sorted[Math.floor(0.95 * (sorted.length - 1))].toFixed(3),
    maxMs: +sorted[sorted.length - 1].toFixed(3) };
}

function downloadFigures() {
  const out = {};
  let total = 0;
  for (const name of Object.keys(SITE_FILES)) {
    const gz = gzipSync(readFileSync(join(args.site, name)), { level: 9 }).length;
    out[name] = gz;
    total += gz;
  }
  return { gzippedBytes: out, totalGzippedBytes: total };
}

// Every main-loop callback (requestAnimationFrame) timed, for the figures: a page's init script.
function timeLoopCallbacks() {
  window.quorvellLoopTimes = [];
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf((t) => {
    const start = performance.now();
    callback(t);
    window.quorvellLoopTimes.push(performance.now() - start);
    if (window.quorvellLoopTimes.length > 20000) window.quorvellLoopTimes.splice(0, 10000);
  });
}

async function main() {
  server = await serveSite(args.site, { port: 0 });
  const url = `http://127.0.0.1:${server.address().port}/`;
  const launchArgs = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-default-apps',
    ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])];
  const browser = await chromium.launch({ executablePath: args.chromium, args: launchArgs, timeout: 60000 });
  let failed = null;
  try {
    const context = await browser.newContext({ viewport: PHONE, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
    await context.addInitScript(timeLoopCallbacks);
    page = await context.newPage();
    page.setDefaultTimeout(STEP_MS);
    page.on('console', (m) => consoleLines.push(`${m.type()}: ${m.text()}`));
    page.on('pageerror', (e) => consoleLines.push(`page error: ${e.message}`));
    for (const s of steps) {
      const start = Date.now();
      try {
        await s.run({ url, browser });
        console.log(`ok    ${s.name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
      } catch (e) {
        console.log(`FAIL  ${s.name}: ${e.message}`);
        failed = s.name;
        await shot('failure').then((f) => console.log(`      screenshot: ${f}`), () => {});
        break;
      }
    }
  } finally {
    await browser.close().catch(() => {});
    server.close();
  }
  Object.assign(figures, downloadFigures());
  writeFileSync(join(args.shots, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log(`figures: ${JSON.stringify(figures)}`);
  if (failed) {
    console.log('last page messages:\n  ' + consoleLines.slice(-25).join('\n  '));
    console.error(`browser test: FAILED at "${failed}" (screenshots in ${args.shots})`);
    process.exit(1);
  }
  console.log(`browser test: passed (screenshots in ${args.shots})`);
}

main().then(() => clearTimeout(wholeTimer), (e) => {
  console.error(`browser test: FAILED: ${e.stack || e}`);
  process.exit(1);
});
