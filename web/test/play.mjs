// Serves the web build on 127.0.0.1, opens it in headless chromium and
// plays Level_001 as a player would: a touch swipe on the sheep, then the
// completion screen's "No thanks" button. Two profiles, each with its own
// storage: a small window at pixel ratio 1 clicked with the mouse, and a
// phone (390x844 at pixel ratio 3) used by touch only, which also comes
// back with the network cut. Checks the win, the completion screen in a
// screenshot, the coins after a reload, the start menu offline, and that
// nothing was written to a page's console as an error. Prints one line per
// case and the test runner's summary line.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import { serve } from './serve.mjs';

const SITE = process.argv[2];
const LEVEL = 'Level_001';
const COINS_AFTER_WIN = 55;       // 50 for the level, 5 for "No thanks"
const LOAD_TIMEOUT_MS = 180000;
const STEP_TIMEOUT_MS = 60000;
const SWIPE_PIXELS = 120;          // screen pixels, as the level player drags
const OUT = process.env.WEB_TEST_OUT || path.join(SITE, '..', 'web-test');

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  throw new Error('chromium is not on the PATH (set CHROMIUM to its path)');
}

const results = [];
async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    results.push({ name, ok: true, seconds: (Date.now() - started) / 1000 });
  } catch (e) {
    results.push({ name, ok: false, seconds: (Date.now() - started) / 1000, why: e.message });
  }
}

// The game's own answers, through the functions the page exports.
const point = (page, object) =>
  page.evaluate((o) => JSON.parse(Module.ccall('slidehaul_object_point', 'string', ['string'], [o])), object);
const stats = (page) => page.evaluate(() => JSON.parse(Module.ccall('slidehaul_stats', 'string', [], [])));
const coins = (page) => page.evaluate(() => Module.ccall('slidehaul_pref_int', 'number', ['string', 'number'], ['total_coins', -1]));

// Waits until the game has run `count` more frames (no wall-clock waits).
async function frames(page, count) {
  const start = (await stats(page)).frames;
  await page.waitForFunction((s, c) => JSON.parse(Module.ccall('slidehaul_stats', 'string', [], [])).frames >= s + c,
    { timeout: STEP_TIMEOUT_MS, polling: 'raf' }, start, count);
}

// Screen pixels (origin at the bottom left) to page coordinates.
async function toPage(page, p) {
  const rect = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const [w, h] = p.screen;
  return { x: rect.left + (p.x * rect.width) / w, y: rect.top + ((h - p.y) * rect.height) / h, scale: rect.width / w };
}

async function waitUntil(page, what, test) {
  const deadline = Date.now() + STEP_TIMEOUT_MS;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await frames(page, 5);
  }
}

async function open(page, url) {
  const navigated = Date.now();
  await page.goto(url, { waitUntil: 'load', timeout: LOAD_TIMEOUT_MS });
  await page.waitForFunction(() => window.slidehaulReady || window.slidehaulError, { timeout: LOAD_TIMEOUT_MS });
  const error = await page.evaluate(() => window.slidehaulError);
  if (error) throw new Error(`the page reported: ${error}`);
  return Date.now() - navigated;
}

// Opens a page that must show its message for a parent instead of the game.
async function openExpectingProblem(page, address) {
  await page.goto(address, { waitUntil: 'load', timeout: LOAD_TIMEOUT_MS });
  await page.waitForFunction(() => window.slidehaulReady || window.slidehaulError, { timeout: LOAD_TIMEOUT_MS });
  return page.evaluate(() => ({
    error: window.slidehaulError || null,
    shown: !document.getElementById('problem').hidden,
    text: document.getElementById('problem').innerText,
    button: !document.getElementById('problem-button').hidden,
  }));
}

// Pixels of a PNG, decoded by the browser itself.
async function pixels(page, png) {
  return page.evaluate(async (b64) => {
    const blob = await (await fetch('data:image/png;base64,' + b64)).blob();
    const bitmap = await createImageBitmap(blob);
    const c = new OffscreenCanvas(bitmap.width, bitmap.height);
    const ctx = c.getContext('2d');
    ctx.drawImage(bitmap, 0, 0);
    return { width: bitmap.width, height: bitmap.height, data: Array.from(ctx.getImageData(0, 0, bitmap.width, bitmap.height).data) };
  }, png.toString('base64'));
}

// Mean colour of a box (page pixels) of a decoded picture.
function meanColour(pic, box) {
  let r = 0, g = 0, b = 0, n = 0;
  for (let y = Math.max(0, Math.round(box.y0)); y < Math.min(pic.height, Math.round(box.y1)); ++y)
    for (let x = Math.max(0, Math.round(box.x0)); x < Math.min(pic.width, Math.round(box.x1)); ++x) {
      const i = (y * pic.width + x) * 4;
      r += pic.data[i]; g += pic.data[i + 1]; b += pic.data[i + 2]; ++n;
    }
  return n ? [r / n, g / n, b / n] : [0, 0, 0];
}

// A press on the screen point p: a mouse click or a finger's tap.
async function press(page, p, by) {
  if (by === 'touch') {
    await page.touchscreen.touchStart(p.x, p.y);
    await frames(page, 2);
    await page.touchscreen.touchEnd();
    return;
  }
  await page.mouse.move(p.x, p.y);
  await page.mouse.down();
  await frames(page, 2);
  await page.mouse.up();
}

// The level, won with a swipe of the sheep; the completion screen shows.
async function winLevel(page, url, figures) {
  figures.page_to_first_frame_ms = await open(page, url);
  const s = await stats(page);
  figures.wasm_to_first_frame_ms = Math.round(s.first_frame_ms);
  if ((await coins(page)) !== -1) throw new Error('a fresh profile already has coins');
  const levelPicture = await pixels(page, await page.screenshot({ path: path.join(OUT, `${figures.profile}-level.png`) }));
  const button = 'CompleteScreen/NoThanksButton';
  // The level takes a swipe once its opening has played; until then a
  // swipe does nothing, so it is tried again while the sheep stays put.
  for (let attempt = 0; attempt < 8; ++attempt) {
    await frames(page, 30);
    const sheep = await point(page, 'Sheep');
    if (!sheep.found) throw new Error('the level has no Sheep');
    const from = await toPage(page, sheep);
    const to = { x: from.x + SWIPE_PIXELS * from.scale, y: from.y };
    await page.touchscreen.touchStart(from.x, from.y);
    await frames(page, 2);
    await page.touchscreen.touchMove(to.x, to.y);
    await frames(page, 2);
    await page.touchscreen.touchEnd();
    await frames(page, 60);
    const deadline = Date.now() + 20000;
    while (Date.now() < deadline) {
      const b = await point(page, button);
      if (b.found && b.active && b.visible) return levelPicture;
      const now = await point(page, 'Sheep');
      if (!now.found || Math.abs(now.x - sheep.x) > 1) { await frames(page, 10); continue; }
      break;
    }
  }
  throw new Error('the completion screen did not show');
}

// The completion screen is a white panel with a blue "No thanks" button
// over the level. Two boxes are measured from the button's own rectangle:
// one on the button left of its label, one in the panel beside the
// button. After the win they must be button blue and panel white; in the
// picture taken before the swipe the panel box must not be white.
async function checkCompletionPicture(page, levelPicture, figures) {
  await frames(page, 30);
  const pic = await pixels(page, await page.screenshot({ path: path.join(OUT, `${figures.profile}-complete.png`) }));
  const b = await point(page, 'CompleteScreen/NoThanksButton');
  const [rx, ry, rw, rh] = b.rect;
  // Screenshots are in device pixels: page coordinates times the ratio.
  const ratio = await page.evaluate(() => window.devicePixelRatio);
  const topLeft = await toPage(page, { x: rx, y: ry + rh, screen: b.screen });
  const bottomRight = await toPage(page, { x: rx + rw, y: ry, screen: b.screen });
  const w = bottomRight.x - topLeft.x, h = bottomRight.y - topLeft.y;
  const at = (box) => ({ x0: box.x0 * ratio, x1: box.x1 * ratio, y0: box.y0 * ratio, y1: box.y1 * ratio });
  const onButton = at({ x0: topLeft.x + 0.06 * w, x1: topLeft.x + 0.16 * w, y0: topLeft.y + 0.3 * h, y1: topLeft.y + 0.7 * h });
  const inPanel = at({ x0: topLeft.x - 0.22 * w, x1: topLeft.x - 0.06 * w, y0: topLeft.y + 0.3 * h, y1: topLeft.y + 0.7 * h });
  const button = meanColour(pic, onButton), panel = meanColour(pic, inPanel), before = meanColour(levelPicture, inPanel);
  figures.button_colour = button.map(Math.round);
  figures.panel_colour = panel.map(Math.round);
  figures.panel_box_before_win = before.map(Math.round);
  const white = (c) => Math.min(...c) > 225;
  const blue = (c) => c[2] > 140 && c[2] > c[0] + 80 && c[1] > c[0] + 40;
  if (!white(panel)) throw new Error(`no white panel beside the button: ${panel.map(Math.round)}`);
  if (!blue(button)) throw new Error(`the button is not blue: ${button.map(Math.round)}`);
  if (white(before)) throw new Error(`the panel's place was white before the win: ${before.map(Math.round)}`);
}

async function checkCoinsKept(page, url, by, figures) {
  await press(page, await toPage(page, await point(page, 'CompleteScreen/NoThanksButton')), by);
  await waitUntil(page, `${COINS_AFTER_WIN} coins`, async () => (await coins(page)) === COINS_AFTER_WIN);
  await waitUntil(page, 'the saved data to reach the browser storage', async () => {
    const s = await stats(page);
    return s.persists_started > 0 && s.persists_finished === s.persists_started;
  });
  const s = await stats(page);
  figures.frames = s.frames;
  figures.mean_frame_work_ms = Math.round(s.mean_frame_work_ms * 100) / 100;
  figures.max_frame_work_ms = Math.round(s.max_frame_work_ms * 100) / 100;
  figures.scene_scale = Math.round(s.scene_scale * 100) / 100;
  if (s.last_persist_failed) throw new Error('the last copy to the browser storage failed');
  const before = s.data_files;
  figures.reload_to_first_frame_ms = await open(page, url);
  const kept = await coins(page);
  if (kept !== COINS_AFTER_WIN)
    throw new Error(`after the reload the game has ${kept} coins, not ${COINS_AFTER_WIN} (data files before ` +
      `${JSON.stringify(before)}, after ${JSON.stringify((await stats(page)).data_files)})`);
}

// Every error a page writes to its console, and every uncaught exception.
function watchConsole(page, profileName, log, errors) {
  page.on('console', (m) => {
    log.push(`${profileName}: ${m.type()}: ${m.text()}`);
    if (m.type() === 'error') errors.push(`${profileName}: ${m.text()}`);
  });
  page.on('pageerror', (e) => errors.push(`${profileName}: ${e.message}`));
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'slidehaul-chromium-'));
const server = await serve(SITE);
const base = `http://127.0.0.1:${server.port}/index.html`;
const url = `${base}?scene=${LEVEL}&log=${process.env.WEB_TEST_LOG || "warning"}`;
const args = ['--headless', '--no-first-run', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio',
  '--autoplay-policy=no-user-gesture-required', `--user-data-dir=${profile}`];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
// The browser only opens this site, served here on 127.0.0.1. Where the
// machine gives no sandbox to an ordinary user (no user namespaces, as in
// some containers), it runs without one rather than not at all.
async function launch() {
  const start = () => puppeteer.launch({ executablePath: chromiumPath(), args, headless: true, userDataDir: profile });
  try {
    return await start();
  } catch (e) {
    if (!/sandbox/i.test(String(e && e.message)) || args.includes('--no-sandbox')) throw e;
    console.log('chromium has no usable sandbox on this machine; running it without one');
    args.push('--no-sandbox');
    return start();
  }
}
const browser = await launch();
const figures = { window: { profile: 'window' }, phone: { profile: 'phone' } };
const log = [];
const errors = [];
fs.mkdirSync(OUT, { recursive: true });
try {
  // A small window at pixel ratio 1, with a touch screen and a mouse.
  const page = await browser.newPage();
  await page.setViewport({ width: 405, height: 720, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  watchConsole(page, 'window', log, errors);
  let won = false, levelPicture = null;
  await check(`${LEVEL} is won by a touch swipe`, async () => {
    levelPicture = await winLevel(page, url, figures.window);
    won = true;
  });
  await check('the completion screen is in the picture', async () => {
    if (!won) throw new Error('not won');
    await checkCompletionPicture(page, levelPicture, figures.window);
  });
  await check('the coins are kept across a reload', async () => {
    if (!won) throw new Error('not won');
    await checkCoinsKept(page, url, 'mouse', figures.window);
  });
  await check('a level the game does not have is named, and a button starts the game', async () => {
    const problem = await openExpectingProblem(page, `${base}?scene=Level_999`);
    if (!/^scene:/.test(problem.error) || !/Level_999/.test(problem.text)) throw new Error(`the page said ${JSON.stringify(problem)}`);
    if (!problem.button) throw new Error('no button to start the game');
    await Promise.all([page.waitForNavigation({ timeout: LOAD_TIMEOUT_MS }), page.click('#problem-button')]);
    await page.waitForFunction(() => window.slidehaulReady || window.slidehaulError, { timeout: LOAD_TIMEOUT_MS });
    const error = await page.evaluate(() => window.slidehaulError);
    if (error) throw new Error(`the normal start reported: ${error}`);
    if (new URL(page.url()).searchParams.has('scene')) throw new Error(`the button went to ${page.url()}`);
  });
  await page.close();

  await check('without WebGL 2 the page says so before downloading the game', async () => {
    const context = await browser.createBrowserContext();
    const bare = await context.newPage();
    await bare.evaluateOnNewDocument(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function(type, ...rest) { return type === 'webgl2' ? null : getContext.call(this, type, ...rest); };
    });
    const asked = [];
    bare.on('request', (r) => asked.push(new URL(r.url()).pathname));
    const problem = await openExpectingProblem(bare, base);
    await context.close();
    if (!/^browser:/.test(problem.error) || !/WebGL 2/.test(problem.text)) throw new Error(`the page said ${JSON.stringify(problem)}`);
    const game = asked.filter((p) => /index\.(js|wasm|data)$/.test(p));
    if (game.length) throw new Error(`the page downloaded ${game.join(', ')}`);
  });

  // A phone held upright, used by touch only, in a profile of its own.
  const phoneContext = await browser.createBrowserContext();
  const phone = await phoneContext.newPage();
  await phone.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  watchConsole(phone, 'phone', log, errors);
  let phoneWon = false;
  await check(`on a phone at pixel ratio 3, ${LEVEL} is won by touch`, async () => {
    const picture = await winLevel(phone, url, figures.phone);
    phoneWon = true;
    const canvas = await phone.evaluate(() => ({ width: Module.canvas.width, css: Module.canvas.clientWidth }));
    figures.phone.canvas = `${canvas.width} for ${canvas.css} page pixels`;
    if (canvas.width > 2 * canvas.css + 1) throw new Error(`the drawing buffer is ${canvas.width} pixels wide for ${canvas.css}`);
    await checkCompletionPicture(phone, picture, figures.phone);
  });
  await check('on the phone, a tap takes the coins and a reload keeps them', async () => {
    if (!phoneWon) throw new Error('not won');
    await checkCoinsKept(phone, url, 'touch', figures.phone);
  });
  await check('on the phone, the full-screen button fills the screen', async () => {
    await phone.tap('#fullscreen');
    // The button goes once the page is told it is in the full screen.
    await phone.waitForFunction(() => !!document.fullscreenElement, { timeout: STEP_TIMEOUT_MS });
    await phone.waitForFunction(() => document.getElementById('fullscreen').hidden, { timeout: 5000 })
      .catch(() => { throw new Error('the button stays in the full screen'); });
    await phone.evaluate(() => document.exitFullscreen());
    await phone.waitForFunction(() => !document.fullscreenElement && !document.getElementById('fullscreen').hidden, { timeout: STEP_TIMEOUT_MS });
    await frames(phone, 5);
  });
  await check('on the phone, a hidden page pauses the game and copies the saved data', async () => {
    // No frames run while hidden: the copies are waited for in the page.
    const idle = () => phone.waitForFunction(() => {
      const s = JSON.parse(Module.ccall('slidehaul_stats', 'string', [], []));
      return s.persists_finished === s.persists_started;
    }, { timeout: STEP_TIMEOUT_MS, polling: 50 });
    await idle();
    const before = await stats(phone);
    const setVisibility = (state) => phone.evaluate((v) => {
      Object.defineProperty(document, 'visibilityState', { value: v, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, state);
    await setVisibility('hidden');
    if (!(await stats(phone)).paused) throw new Error('the game runs on while the page is hidden');
    await idle();
    const hidden = await stats(phone);
    if (hidden.persists_started <= before.persists_started) throw new Error('no copy to the browser storage when hidden');
    if (hidden.last_persist_failed) throw new Error('the copy made when hidden failed');
    await setVisibility('visible');
    if ((await stats(phone)).paused) throw new Error('the game stays paused once the page shows again');
    await frames(phone, 5);
  });
  await check('on the phone, a second visit with the network cut reaches the start menu', async () => {
    await phone.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await phone.close();
    await server.cut();
    const offline = await phoneContext.newPage();
    await offline.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    watchConsole(offline, 'phone offline', log, errors);
    // Whatever the service worker does not answer would need the network.
    await offline.setRequestInterception(true);
    const asked = [];
    offline.on('request', (r) => {
      asked.push(r.url());
      r.abort('internetdisconnected');
    });
    figures.phone.offline_visit_to_first_frame_ms = await open(offline, base);
    // The start menu shows its play button, or first the terms a parent
    // agrees to (this profile has not seen the menu before).
    await waitUntil(offline, 'the start menu', async () => {
      const play = await point(offline, 'Canvas/PlayButton');
      const terms = await point(offline, 'PrivacyPopups/TermsPopup/Panel/AgreeButton');
      return play.found && ((play.active && play.visible) || (terms.active && terms.visible));
    });
    await offline.screenshot({ path: path.join(OUT, 'phone-offline-start-menu.png') });
    if (asked.length) throw new Error(`the network was asked for ${asked.join(', ')}`);
    if ((await coins(offline)) !== COINS_AFTER_WIN) throw new Error('the coins are not there offline');
  });
  await phoneContext.close();
  await check("no error in any page's console", async () => {
    if (errors.length) throw new Error(errors.join('\n    '));
  });
  fs.writeFileSync(path.join(OUT, 'console.log'), log.join('\n') + '\n');
} finally {
  await browser.close();
  await server.cut();
  fs.rmSync(profile, { recursive: true, force: true });
}

results.forEach((r, i) => {
  const status = r.ok ? 'Passed' : '***Failed';
  console.log(`${i + 1}/${results.length} Test #${i + 1}: ${r.name} ${'.'.repeat(Math.max(3, 60 - r.name.length))} ${status} ${r.seconds.toFixed(2)} sec`);
  if (!r.ok) console.log(`    ${r.why}`);
});
console.log(`web: ${JSON.stringify(figures)}`);
const failed = results.filter((r) => !r.ok).length;
console.log(`\n${Math.round((100 * (results.length - failed)) / results.length)}% tests passed, ${failed} tests failed out of ${results.length}`);
process.exit(failed ? 1 : 0);
