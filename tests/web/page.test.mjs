// The web build played in a real browser: Debian's Chromium, headless, with a phone's screen and
// touch and the phone's rule that sound waits for a gesture, driven through playwright-core.
// Serves the staged site (GEM_WEB_SITE, default build/web/site) with apps/web/ServeSite.py, and
// fails on any error in the page's console.
//
//   npm test            (in tests/web, after `npm ci` and a web build)
//   CHROMIUM=/path/to/chromium npm test
//
// The figures it measures (time to the first frame and to playing on slow links, bytes
// transferred, frame time, memory, the screenshots) are printed and written to
// build/web/test/, never checked against a time.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, existsSync, mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.env.GEM_WEB_SITE || path.join(here, '../../build/web/site'));
const results = path.join(site, '../test');
// The desktop build's binary, to read and write the same store files (GEMISLES, default the dev
// build's).
const desktop = path.resolve(process.env.GEMISLES || path.join(here,
  '../../build/dev/apps/gemisles/gemisles'));

// An upright phone: 390 x 844 points at 3 pixels a point (1170 x 2532 pixels).
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
                hasTouch: true };
// Where the HUD's and the settings panel's buttons are on that screen, in points, with no safe
// area insets.
const SETTINGS_BUTTON = { x: 350, y: 69 };
// (Chromium has navigator.vibrate, so the panel shows its four switches.)
const SOUND_SWITCH = { x: 266, y: 334 };
const VIBRATION_SWITCH = { x: 266, y: 490 };
const CLOSE_BUTTON = { x: 195, y: 554 };
// Sound waits for a gesture, as on a phone (the policy that holds Web Audio back: the older
// user-gesture-required one holds back only media elements); no calls out of the machine; WebGL 2 from the
// software renderer.
const ARGS = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
              '--autoplay-policy=document-user-activation-required', '--disable-background-networking',
              '--disable-component-update', '--disable-sync', '--no-first-run'];
// The emulated links of a first load: a slow phone network and a fair one.
const LINKS = [
  { name: '1.6 Mbit/s, 300 ms', bitsPerSecond: 1.6e6, latencyMs: 300 },
  { name: '9 Mbit/s, 40 ms', bitsPerSecond: 9e6, latencyMs: 40 },
];
const FIRST_LOAD_BYTES = 1.3e6;

function findChromium() {
  if (process.env.CHROMIUM) {
    return process.env.CHROMIUM;
  }
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not on the PATH under this name
    }
  }
  throw new Error('no chromium on the PATH: install Debian\'s chromium or set CHROMIUM');
}

let server;
let browser;
let address;
const figures = {};

before(async () => {
  mkdirSync(results, { recursive: true });
  server = await serve(site);
  address = server.address;
  browser = await chromium.launch({ executablePath: findChromium(), args: ARGS });
});

after(async () => {
  await browser?.close();
  server?.close();
  writeFileSync(path.join(results, 'figures.json'), JSON.stringify(figures, null, 2));
});

// A browser of its own with a profile on disk (what installability and blocked site data need),
// closed and removed by the returned function.
async function persistentBrowser(preferences) {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'gemisles-profile-'));
  if (preferences) {
    mkdirSync(path.join(dir, 'Default'));
    writeFileSync(path.join(dir, 'Default', 'Preferences'), JSON.stringify(preferences));
  }
  const context = await chromium.launchPersistentContext(dir, {
    executablePath: findChromium(), args: ARGS, ...PHONE,
  });
  return { context, close: async () => { await context.close(); rmSync(dir, { recursive: true, force: true }); } };
}

// Runs `expression` in the page as the page itself would, without the user gesture that
// playwright's own evaluate counts as (which would let sound start unasked).
async function quietly(cdp, expression) {
  const { result, exceptionDetails } = await cdp.send('Runtime.evaluate', {
    expression, returnByValue: true, awaitPromise: true, userGesture: false,
  });
  if (exceptionDetails) {
    throw new Error(`${expression}: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
  }
  return result.value;
}

async function until(cdp, expression, timeoutMs = 120000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    if (await quietly(cdp, expression)) {
      return;
    }
    if (Date.now() > end) {
      throw new Error(`waited ${timeoutMs} ms for ${expression}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// Collects the page's console errors, its uncaught errors, and the game's log lines that came
// out as warnings though they are none.
function watch(page, errors) {
  page.on('console', (message) => {
    if (message.type() === 'error') {
      errors.push(`console: ${message.text()}`);
    } else if (message.type() === 'warning' && /^\[info\]/.test(message.text())) {
      errors.push(`an [info] line as a warning: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => errors.push(`page: ${error.message}`));
}

// A page of the game in `context`, opened with no gesture and waited for until it plays.
async function openGame(context, errors, page) {
  page = page || await context.newPage();
  watch(page, errors);
  const cdp = await context.newCDPSession(page);
  const started = Date.now();
  await page.goto(address);
  await until(cdp, 'document.body.dataset.game !== "loading"');
  const shownAfter = Date.now() - started;
  assert.equal(await quietly(cdp, 'document.body.dataset.game'), 'playing',
               await quietly(cdp, 'document.getElementById("status").textContent'));
  return { page, cdp, shownAfter };
}

async function reload(page) {
  await page.reload();
  await page.waitForFunction(() => document.body.dataset.game === 'playing', null,
                             { timeout: 120000 });
  // The cover fades out over the first frames: pictures taken before it is gone are veiled.
  await page.waitForFunction(
    () => getComputedStyle(document.getElementById('cover')).opacity === '0', null,
    { timeout: 10000 });
}

function state(page) {
  return page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._gemisles_state())));
}

function entry(s, key) {
  return s.store.entries.find((e) => e.key === key);
}

async function framesPass(page, count) {
  const before = (await state(page)).frames;
  await page.waitForFunction((n) => JSON.parse(Module.UTF8ToString(Module._gemisles_state()))
    .frames > n, before + count, { timeout: 30000 });
}

// Waits until everything the game saved has been written to the browser's storage.
async function progressKept(page, writtenBefore) {
  await page.waitForFunction(
    (before) => Module.savedProgress.written > before && !Module.savedProgress.writing,
    writtenBefore, { timeout: 30000 });
}

// Opens the settings, flips the sound switch and closes the panel, which saves; `at` moves
// every button by the same amount (the safe area's).
async function flipSound(page, at = { x: 0, y: 0 }) {
  const tap = (p) => page.touchscreen.tap(p.x + at.x, p.y + at.y);
  await tap(SETTINGS_BUTTON);
  await page.waitForTimeout(600);
  await tap(SOUND_SWITCH);
  await page.waitForTimeout(400);
  await tap(CLOSE_BUTTON);
  await page.waitForTimeout(400);
}

async function turnSoundOff(page) {
  const written = await page.evaluate(() => Module.savedProgress.written);
  await flipSound(page);
  await progressKept(page, written);
  assert.deepEqual(entry(await state(page), 'sound'), { key: 'sound', kind: 'vbool', value: false });
}

// One finger: down at `from`, moved in steps to `to` over about `ms`, held there for `holdMs`.
async function drag(page, cdp, from, to, ms, holdMs) {
  const point = (p) => ({ touchPoints: [{ x: p.x, y: p.y }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', ...point(from) });
  const steps = 10;
  for (let i = 1; i <= steps; i++) {
    const at = { x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', ...point(at) });
    await page.waitForTimeout(ms / steps);
  }
  await page.waitForTimeout(holdMs);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// How many colours a screenshot of the page's upper part (above the page's own buttons) shows,
// on a coarse grid: one for a blank canvas, dozens for the game.
async function coloursShown(page) {
  // The canvas's own colours: the page's full-screen button over it is left out of the picture.
  const button = await page.$('#fullscreen');
  await button.evaluate((b) => { b.style.visibility = 'hidden'; });
  const png = (await page.screenshot({ clip: { x: 0, y: 0, width: 390, height: 600 } })).toString('base64');
  await button.evaluate((b) => { b.style.visibility = ''; });
  return page.evaluate(async (data) => {
    const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${data}`)).blob());
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const seen = new Set();
    for (let y = 0; y < bitmap.height; y += 16) {
      for (let x = 0; x < bitmap.width; x += 16) {
        const i = 4 * (y * bitmap.width + x);
        seen.add((pixels[i] >> 3) << 10 | (pixels[i + 1] >> 3) << 5 | pixels[i + 2] >> 3);
      }
    }
    return seen.size;
  }, png);
}

// The mean difference of two screenshots of the same size, per channel, over a grid of pixels.
async function meanDifference(page, a, b) {
  return page.evaluate(async ([first, second]) => {
    const pixelsOf = async (data) => {
      const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${data}`)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [x, y] = [await pixelsOf(first), await pixelsOf(second)];
    let sum = 0;
    let count = 0;
    for (let i = 0; i < x.data.length; i += 4 * 7) {
      for (let c = 0; c < 3; c++) {
        sum += Math.abs(x.data[i + c] - y.data[i + c]);
        count += 1;
      }
    }
    return sum / count;
  }, [a.toString('base64'), b.toString('base64')]);
}

// The time a frame takes, how much of it the page's own code runs (the game's step and its GL
// calls; the rest is the browser drawing and compositing), and the memory in use, over `ms` of
// play.
async function measure(page, cdp, ms) {
  await cdp.send('Performance.enable');
  const scriptSeconds = async () => (await cdp.send('Performance.getMetrics')).metrics
    .find((m) => m.name === 'ScriptDuration').value;
  const first = await state(page);
  const script0 = await scriptSeconds();
  const t0 = Date.now();
  await page.waitForTimeout(ms);
  const last = await state(page);
  const script = (await scriptSeconds()) - script0;
  const frames = Math.max(1, last.frames - first.frames);
  const memory = await page.evaluate(() => ({
    wasm: Module.HEAP8.length,
    js: performance.memory ? performance.memory.usedJSHeapSize : 0,
  }));
  return { frameMs: (Date.now() - t0) / frames, scriptMsPerFrame: (1000 * script) / frames,
           canvas: await canvasSize(page), ...memory };
}

// The canvas's backing store, in pixels.
async function canvasSize(page) {
  return page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
}

// The render scale sets the canvas's backing store (the browser stretches it over the page): of
// the page's aspect, at most the screen's pixels and never under 1.5 of them to a CSS pixel, where
// the HUD stays sharp.
function assertCanvasFor([width, height], cssWidth, cssHeight, pixelRatio) {
  assert.ok(width <= cssWidth * pixelRatio && width >= cssWidth * 1.5 - 1,
            `the canvas is ${width} wide for ${cssWidth} CSS pixels at ${pixelRatio}x`);
  assert.ok(Math.abs(height - width * cssHeight / cssWidth) <= 1,
            `the canvas's ${width} x ${height} keeps the page's ${cssWidth} x ${cssHeight}`);
}

test('a phone plays the game by touch, and its progress stays in the browser', async (t) => {
  const errors = [];
  const context = await browser.newContext(PHONE);
  const { page, cdp, shownAfter } = await openGame(context, errors);
  figures.firstFrameMs = shownAfter;

  // (Until the sound runs, the page is read without playwright's evaluate, whose gesture would
  // let the sound start.)
  const quietState = async () => JSON.parse(await quietly(cdp, 'Module.UTF8ToString(Module._gemisles_state())'));
  await t.test('the first frame shows a fresh game, silent until touched', async () => {
    const s = await quietState();
    assert.ok(s.frames >= 1);
    assert.equal(s.coins, 0);
    assert.equal(s.store.file, '/data/Lumra17.so');
    assert.equal(await quietly(cdp, 'Module.SDL2.audioContext.state'), 'suspended');
  });

  await t.test('a finger dragged up the screen walks the miner, and starts the sound', async () => {
    const [x, , z] = (await quietState()).miner.position;
    await drag(page, cdp, { x: 195, y: 640 }, { x: 195, y: 560 }, 400, 1200);
    const moved = (await quietState()).miner.position;
    const distance = Math.hypot(moved[0] - x, moved[2] - z);
    assert.ok(distance > 1, `the miner moved ${distance.toFixed(2)} m`);
    // A drag is no tap: the browser makes none of the mouse events that follow a tap.
    await until(cdp, 'Module.SDL2.audioContext.state === "running"', 3000);
  });

  Object.assign(figures, await measure(page, cdp, 5000));
  assertCanvasFor(figures.canvas, 390, 844, 3);
  await page.screenshot({ path: path.join(results, 'phone-portrait.png') });

  await t.test('a tap on the settings button and the sound switch turns sound off, ' +
               'which a reload keeps', async () => {
    await turnSoundOff(page);
    await reload(page);
    assert.deepEqual(entry(await state(page), 'sound'), { key: 'sound', kind: 'vbool', value: false });
  });

  await t.test('the browser keeps the desktop\'s store file, byte for byte',
               { skip: !existsSync(desktop) && `no desktop build at ${desktop}` }, async () => {
    const dir = mkdtempSync(path.join(os.tmpdir(), 'gemisles-web-'));
    try {
      // The browser's file, read by the desktop.
      const kept = Buffer.from(await page.evaluate(
        () => Array.from(Module.FS.readFile('/data/Lumra17.so'))));
      writeFileSync(path.join(dir, 'Lumra17.so'), kept);
      const dump = JSON.parse(execFileSync(desktop, ['store', 'dump', '--data-dir', dir],
                                           { encoding: 'utf8' }));
      assert.deepEqual(dump.entries.find((e) => e.key === 'sound'),
                       { key: 'sound', kind: 'vbool', value: false });
      // The desktop's file, played in the browser and kept unchanged.
      execFileSync(desktop, ['store', 'set', 'coin', 'int:1234', '--data-dir', dir]);
      const made = readFileSync(path.join(dir, 'Lumra17.so'));
      await page.evaluate((bytes) => new Promise((resolve, reject) => {
        Module.FS.writeFile('/data/Lumra17.so', new Uint8Array(bytes));
        Module.FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
      }), Array.from(made));
      await reload(page);
      assert.equal((await state(page)).coins, 1234);
      const stored = await page.evaluate(() => Array.from(Module.FS.readFile('/data/Lumra17.so')));
      assert.deepEqual(Buffer.from(stored), made);
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });

  await t.test('a lost GPU context stops the drawing; given back, the game draws again from ' +
               'where it stood', async () => {
    await page.evaluate(() => {
      window.loseContext = Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
      window.loseContext.loseContext();
    });
    await page.waitForFunction(() => Module.canvas.getContext('webgl2').isContextLost());
    const lost = await state(page);
    await page.waitForTimeout(500);
    const still = await state(page);
    assert.equal(still.frames, lost.frames, 'no frame runs while the context is lost');
    const blank = await coloursShown(page);
    assert.ok(blank <= 2, `the lost canvas shows ${blank} colours`);

    await page.evaluate(() => window.loseContext.restoreContext());
    await framesPass(page, 10);
    const back = await state(page);
    for (const key of ['coins', 'level', 'backpack', 'gates']) {
      assert.deepEqual(back[key], lost[key], key);
    }
    // The seconds played go on with the frames since the context came back.
    const untimed = (store) => ({ ...store,
                                  entries: store.entries.filter((e) => e.key !== 'timeplayed') });
    assert.deepEqual(untimed(back.store), untimed(lost.store), 'store');
    assert.deepEqual(back.miner.position, lost.miner.position);
    // A canvas the scale chooser has just resized is blank until its next frame: look again a
    // few frames on before calling it blank.
    let colours = await coloursShown(page);
    for (let look = 0; look < 5 && colours <= 30; ++look) {
      await framesPass(page, 1);
      colours = await coloursShown(page);
    }
    assert.ok(colours > 30, `the canvas shows ${colours} colours`);
    await page.screenshot({ path: path.join(results, 'phone-context-restored.png') });
  });

  await t.test('a damaged store file is moved aside and the game starts afresh', async () => {
    await page.evaluate(() => new Promise((resolve, reject) => {
      Module.FS.writeFile('/data/Lumra17.so', 'not a store file');
      Module.FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
    }));
    await reload(page);
    const s = await state(page);
    assert.equal(entry(s, 'sound'), undefined);
    const files = await page.evaluate(() => Module.FS.readdir('/data'));
    assert.ok(files.includes('Lumra17.so.aside-1'), files.join(', '));
    assert.deepEqual(await page.evaluate(() => Array.from(Module.FS.readFile('/data/Lumra17.so.aside-1'))),
                     Array.from(Buffer.from('not a store file')));
  });

  await t.test('at a render scale of 0.5 the canvas is half the screen\'s pixels, which the ' +
               'browser stretches over the page', async () => {
    const strip = { x: 0, y: 0, width: 390, height: 150 };
    // The picture to compare with is drawn at full scale and settled: on a busy machine the
    // chooser may be lowering the scale by itself, and a canvas just resized shows nothing until
    // its next frame.
    await page.evaluate(() => Module._gemisles_fix_render_scale(1));
    await framesPass(page, 5);
    const full = await page.screenshot({ clip: strip });
    await page.evaluate(() => Module._gemisles_fix_render_scale(0.5));
    await framesPass(page, 5);
    assert.deepEqual(await canvasSize(page), [585, 1266]);
    // The HUD along the top is where it was, only softer: the whole frame is drawn into the
    // smaller canvas, not a corner of a frame of the old size.
    const difference = await meanDifference(page, full, await page.screenshot({ clip: strip }));
    assert.ok(difference < 12, `the HUD's strip differs by ${difference.toFixed(1)} on average`);
    figures.atHalfScale = await measure(page, cdp, 3000);
    await page.screenshot({ path: path.join(results, 'phone-half-scale.png') });
  });

  // (From here on at that scale: the taps and the safe area in the canvas's fewer pixels.)
  await t.test('with a notch and a home bar, the HUD moves inside the safe area', async () => {
    const insets = { top: 47, bottom: 34, left: 0, right: 0 };
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
    await framesPass(page, 5);
    // The buttons' old places are under the notch's inset now: the taps there hit nothing.
    const written = await page.evaluate(() => Module.savedProgress.written);
    await flipSound(page);
    assert.equal(entry(await state(page), 'sound'), undefined);
    assert.equal(await page.evaluate(() => Module.savedProgress.written), written);
    await page.screenshot({ path: path.join(results, 'phone-safe-area.png') });
    // The HUD is the top inset lower; the panel, centred in the safe area, half the difference.
    await page.touchscreen.tap(SETTINGS_BUTTON.x, SETTINGS_BUTTON.y + insets.top);
    await page.waitForTimeout(600);
    const centre = (insets.top - insets.bottom) / 2;
    await page.touchscreen.tap(SOUND_SWITCH.x, SOUND_SWITCH.y + centre);
    await page.waitForTimeout(400);
    await page.touchscreen.tap(CLOSE_BUTTON.x, CLOSE_BUTTON.y + centre);
    await progressKept(page, written);
    assert.deepEqual(entry(await state(page), 'sound'), { key: 'sound', kind: 'vbool', value: false });
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: {} });
  });

  await t.test('turned sideways, the game lays out for a landscape phone', async () => {
    await page.setViewportSize({ width: 844, height: 390 });
    await framesPass(page, 10);
    assertCanvasFor(await canvasSize(page), 844, 390, 3);
    await page.screenshot({ path: path.join(results, 'phone-landscape.png') });
  });

  console.log(`web figures: first frame ${figures.firstFrameMs} ms after the page was asked ` +
              `for; ${figures.frameMs.toFixed(1)} ms a frame on a 1170x2532 screen (the canvas at ` +
              `${figures.canvas.join('x')}), of which the page's code ` +
              `${figures.scriptMsPerFrame.toFixed(1)} ms; at half scale ` +
              `${figures.atHalfScale.frameMs.toFixed(1)} ms a frame (the canvas at ` +
              `${figures.atHalfScale.canvas.join('x')}), the page's code ` +
              `${figures.atHalfScale.scriptMsPerFrame.toFixed(1)} ms; memory ` +
              `${(figures.wasm / 2 ** 20).toFixed(0)} MiB WebAssembly, ` +
              `${(figures.js / 2 ** 20).toFixed(1)} MiB JavaScript`);
  await context.close();
  assert.deepEqual(errors, []);
});

// A browser without Web Locks falls back to a claim in local storage.
for (const locks of [true, false]) {
  test(`one tab plays at a time (${locks ? 'Web Locks' : 'without Web Locks'})`, async () => {
    const errors = [];
    const context = await browser.newContext(PHONE);
    if (!locks) {
      await context.addInitScript(() => { delete Navigator.prototype.locks; });
    }
    const first = await openGame(context, errors);
    assert.equal(await first.page.evaluate(() => GemTab.mode), locks ? 'web-locks' : 'local-storage');
    await turnSoundOff(first.page);

    // A second tab shows where the game is and loads nothing.
    const second = await context.newPage();
    watch(second, errors);
    const asked = [];
    second.on('request', (request) => asked.push(path.basename(new URL(request.url()).pathname)));
    await second.goto(address);
    await second.waitForFunction(() => document.body.dataset.tab === 'elsewhere');
    assert.equal(await second.locator('#elsewhere p').textContent(), 'Gem Isles is open in another tab');
    assert.ok(!asked.some((name) => /\.(wasm|data)$/.test(name)), asked.join(', '));

    // Play here: the first tab saves, stops and says where the game went; the second plays on
    // with the first tab's progress.
    await second.locator('#play-here').tap();
    await second.waitForFunction(() => document.body.dataset.game === 'playing', null, { timeout: 60000 });
    await first.page.waitForFunction(() => document.body.dataset.tab === 'elsewhere');
    assert.equal(await first.page.locator('#elsewhere').isVisible(), true);
    const stopped = (await state(first.page)).frames;
    assert.deepEqual(entry(await state(second), 'sound'), { key: 'sound', kind: 'vbool', value: false });
    await second.waitForTimeout(500);
    assert.equal((await state(first.page)).frames, stopped, 'the first tab\'s game stopped');

    // The stale tab writes nothing: the second tab's change stands, and "Play here" in the
    // first tab takes the game back with it.
    const written = await second.evaluate(() => Module.savedProgress.written);
    await flipSound(second);
    await progressKept(second, written);
    assert.equal(entry(await state(second), 'sound').value, true);
    await first.page.locator('#play-here').tap();
    await first.page.waitForFunction(() => document.body.dataset.game === 'playing' &&
                                     document.body.dataset.tab === 'playing', null, { timeout: 60000 });
    await second.waitForFunction(() => document.body.dataset.tab === 'elsewhere');
    assert.equal(entry(await state(first.page), 'sound').value, true);
    await context.close();
    assert.deepEqual(errors, []);
  });
}

test('a sale vibrates where the browser can, until the vibration switch is turned off',
     { skip: !existsSync(desktop) && `no desktop build at ${desktop}` }, async () => {
  const errors = [];
  const context = await browser.newContext(PHONE);
  // The page's vibration, recorded: headless Chromium has the function but nothing to shake.
  await context.addInitScript(() => {
    window.vibrations = [];
    Navigator.prototype.vibrate = function (pattern) {
      window.vibrations.push(pattern);
      return true;
    };
  });
  const { page } = await openGame(context, errors);
  const dir = mkdtempSync(path.join(os.tmpdir(), 'gemisles-web-'));
  // Three quartz in the backpack and the miner standing on the exchange pad: the next start sells
  // them at once. The desktop writes the store file, the browser plays it.
  const sellOnStart = async () => {
    for (const [key, value] of [['QRZ', 'int:3'], ['MinerX', 'int:0'], ['MinerZ', 'int:620'],
                                ['HintDone', 'bool:true']]) {
      execFileSync(desktop, ['store', 'set', key, value, '--data-dir', dir]);
    }
    const made = readFileSync(path.join(dir, 'Lumra17.so'));
    await page.evaluate((bytes) => new Promise((resolve, reject) => {
      Module.FS.writeFile('/data/Lumra17.so', new Uint8Array(bytes));
      Module.FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
    }), Array.from(made));
    await reload(page);
    // Every stone sold is saved with the coins it brings.
    await page.waitForFunction(() => JSON.parse(Module.UTF8ToString(Module._gemisles_state()))
      .store.entries.some((e) => e.key === 'qrz' && e.value === 0), null, { timeout: 30000 });
    await framesPass(page, 10);
  };
  try {
    await sellOnStart();
    assert.deepEqual(await page.evaluate(() => window.vibrations), [25], 'one pulse for the sale');

    const written = await page.evaluate(() => Module.savedProgress.written);
    await page.touchscreen.tap(SETTINGS_BUTTON.x, SETTINGS_BUTTON.y);
    await page.waitForTimeout(600);
    await page.screenshot({ path: path.join(results, 'phone-settings.png') });
    await page.touchscreen.tap(VIBRATION_SWITCH.x, VIBRATION_SWITCH.y);
    await page.waitForTimeout(400);
    await page.touchscreen.tap(CLOSE_BUTTON.x, CLOSE_BUTTON.y);
    await progressKept(page, written);
    assert.deepEqual(entry(await state(page), 'vibration'),
                     { key: 'vibration', kind: 'vbool', value: false });

    // The browser's own file, with stones to sell again: the sale runs and nothing pulses.
    writeFileSync(path.join(dir, 'Lumra17.so'),
                  Buffer.from(await page.evaluate(() => Array.from(Module.FS.readFile('/data/Lumra17.so')))));
    await sellOnStart();
    assert.deepEqual(await page.evaluate(() => window.vibrations), []);
    assert.deepEqual(errors, []);
  } finally {
    rmSync(dir, { recursive: true, force: true });
    await context.close();
  }
});

test('saves that cannot land are told, tried again, and land once they can', async (t) => {
  await t.test('the database deleted mid-game: the next saves land and a reload keeps them', async () => {
    const errors = [];
    const context = await browser.newContext(PHONE);
    const { page, cdp } = await openGame(context, errors);
    await turnSoundOff(page);
    await cdp.send('Storage.clearDataForOrigin', { origin: new URL(address).origin, storageTypes: 'indexeddb' });
    // Twice flipped: off again, saved into a database made anew.
    const written = await page.evaluate(() => Module.savedProgress.written);
    await flipSound(page);
    await flipSound(page);
    await page.waitForFunction((n) => Module.savedProgress.written >= n + 2 && !Module.savedProgress.writing,
                               written, { timeout: 30000 });
    assert.equal(await page.locator('#notice').isVisible(), false);
    await reload(page);
    assert.deepEqual(entry(await state(page), 'sound'), { key: 'sound', kind: 'vbool', value: false });
    await context.close();
    assert.deepEqual(errors.filter((e) => !/could not be kept/.test(e)), []);
  });

  await t.test('site data blocked: the notice says why, the game plays on', async () => {
    const blocked = await persistentBrowser({ profile: { default_content_setting_values: { cookies: 2 } } });
    try {
      const errors = [];
      const { page, cdp } = await openGame(blocked.context, errors, blocked.context.pages()[0]);
      await flipSound(page);
      await page.waitForFunction(() => Module.savedProgress.failed > 0 && !Module.savedProgress.writing);
      const notice = page.locator('#notice');
      assert.equal(await notice.isVisible(), true);
      assert.match(await notice.textContent(),
                   /^Your progress cannot be kept in this browser: this browser does not let the site keep data/);
      // Tried again in the background, while the game goes on.
      const failed = await page.evaluate(() => Module.savedProgress.failed);
      await page.waitForFunction((n) => Module.savedProgress.failed > n, failed, { timeout: 10000 });
      const [x, , z] = (await state(page)).miner.position;
      await drag(page, cdp, { x: 195, y: 640 }, { x: 195, y: 560 }, 400, 800);
      const moved = (await state(page)).miner.position;
      assert.ok(Math.hypot(moved[0] - x, moved[2] - z) > 0.5);
      assert.equal(entry(await state(page), 'sound').value, false);
      await page.screenshot({ path: path.join(results, 'phone-storage-blocked.png') });
      assert.deepEqual(errors, []);
    } finally {
      await blocked.close();
    }
  });
});

// The first load from an empty cache on each link: the bytes that travel and the time to the
// first frame. Figures only, besides the budget of bytes.
test('a first load is small and served compressed, with the right types and lifetimes', async (t) => {
  for (const link of LINKS) {
    await t.test(link.name, async () => {
      const errors = [];
      const context = await browser.newContext(PHONE);
      const page = await context.newPage();
      const cdp = await context.newCDPSession(page);
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', {
        offline: false, latency: link.latencyMs,
        downloadThroughput: link.bitsPerSecond / 8, uploadThroughput: link.bitsPerSecond / 8,
      });
      let bytes = 0;
      const responses = {};
      cdp.on('Network.responseReceived', (e) => { responses[e.requestId] = e.response; });
      cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
      const { shownAfter } = await openGame(context, errors, page);
      figures[`firstLoad ${link.name}`] = { bytes, playingAfterMs: shownAfter };
      console.log(`web first load on ${link.name}: ${bytes} bytes, playing after ${shownAfter} ms`);
      assert.ok(bytes <= FIRST_LOAD_BYTES, `${bytes} bytes transferred`);

      const headers = (r) => Object.fromEntries(Object.entries(r.headers).map(([k, v]) => [k.toLowerCase(), v]));
      const byName = Object.fromEntries(Object.values(responses)
        .map((r) => [new URL(r.url).pathname, { headers: headers(r) }]));
      const wasm = Object.entries(byName).find(([name]) => name.endsWith('.wasm'));
      assert.ok(wasm, Object.keys(byName).join(', '));
      assert.equal(wasm[1].headers['content-type'], 'application/wasm');
      assert.equal(wasm[1].headers['content-encoding'], 'br');
      assert.match(wasm[1].headers['cache-control'], /max-age=31536000, immutable/);
      assert.equal(byName['/'].headers['cache-control'], 'no-cache');
      await context.close();
      assert.deepEqual(errors, []);
    });
  }

  await t.test('only the page\'s files are served', async () => {
    for (const name of ['CMakeCache.txt', 'build.ninja', 'compile_commands.json', 'index.wasm',
                        'site/', '..%2FCMakeCache.txt', 'index.html.gz']) {
      const response = await fetch(address + name);
      assert.equal(response.status, 404, name);
    }
  });
});

test('installable, and playable offline with the saved progress; a new version replaces the old',
     async () => {
  // A copy of the site, to put a new version in place of.
  const copy = mkdtempSync(path.join(os.tmpdir(), 'gemisles-site-'));
  cpSync(site, copy, { recursive: true });
  const copyServer = await serve(copy);
  const profile = await persistentBrowser();
  try {
    const errors = [];
    const page = profile.context.pages()[0];
    watch(page, errors);
    await page.goto(copyServer.address);
    await page.waitForFunction(() => document.body.dataset.game === 'playing', null, { timeout: 120000 });
    await page.waitForFunction(() => navigator.serviceWorker.ready.then(() => true));
    const cdp = await profile.context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    figures.installabilityErrors = installabilityErrors;
    console.log(`web installability errors: ${JSON.stringify(installabilityErrors)}`);
    assert.deepEqual(installabilityErrors, []);
    await turnSoundOff(page);

    await profile.context.setOffline(true);
    await reload(page);
    assert.deepEqual(entry(await state(page), 'sound'), { key: 'sound', kind: 'vbool', value: false });
    await profile.context.setOffline(false);

    // The next version: its page and its service worker.
    const oldCaches = await page.evaluate(() => caches.keys());
    writeFileSync(path.join(copy, 'index.html'),
                  readFileSync(path.join(copy, 'index.html'), 'utf8').replace('<title>', '<title data-version="next">'));
    rmSync(path.join(copy, 'index.html.gz'));
    rmSync(path.join(copy, 'index.html.br'));
    writeFileSync(path.join(copy, 'sw.js'),
                  readFileSync(path.join(copy, 'sw.js'), 'utf8').replace(/const VERSION = '(\w+)'/, "const VERSION = '$1next'"));
    rmSync(path.join(copy, 'sw.js.gz'));
    rmSync(path.join(copy, 'sw.js.br'));
    await reload(page);
    assert.equal(await page.locator('title').getAttribute('data-version'), 'next');
    await page.waitForFunction((old) => caches.keys().then((keys) =>
      keys.length === 1 && keys[0].endsWith('next') && !old.includes(keys[0])), oldCaches, { timeout: 30000 });
    assert.deepEqual(errors, []);
  } finally {
    await profile.close();
    copyServer.close();
    rmSync(copy, { recursive: true, force: true });
  }
});

test('without WebGL 2 the page says so and loads nothing', async () => {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  await page.addInitScript(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
    };
  });
  const asked = [];
  page.on('request', (request) => asked.push(path.basename(new URL(request.url()).pathname)));
  await page.goto(address);
  assert.equal(await page.evaluate(() => document.body.dataset.game), 'problem');
  assert.match(await page.locator('#status').textContent(), /needs WebGL 2/);
  assert.ok(!asked.some((name) => /\.(wasm|data|js)$/.test(name)), asked.join(', '));
  await context.close();
});

// The browser draws each frame after the page's code, which cannot wait for it: the game sees a
// frame's cost in the gap between animation frames. Frames made slow (the page's thread held in
// each animation frame, as a slow GPU would hold the frame) lower the render scale to its floor,
// 1.5 pixels a CSS pixel, and no lower; fast again, it climbs back to the screen's pixels. The
// game aims at 20 frames a second here, a budget this machine's software renderer keeps at this
// small screen even when busy and the held frames miss by far.
test('slow frames lower the render scale by themselves, and fast ones raise it again', async () => {
  const errors = [];
  const context = await browser.newContext({ ...PHONE, viewport: { width: 120, height: 220 },
                                             deviceScaleFactor: 2 });
  const { page } = await openGame(context, errors);
  await page.evaluate(() => Module._gemisles_set_frame_rate(20));
  const full = [240, 440];
  const canvasIs = ([w, h]) => page.waitForFunction(
    ([w, h]) => Module.canvas.width === w && Module.canvas.height === h, [w, h], { timeout: 60000 });
  await canvasIs(full);
  const slowFrom = Date.now();
  await page.evaluate(() => {
    window.slowFrames = true;
    const hold = () => {
      const until = performance.now() + 100;
      while (performance.now() < until) {
        // the frame's drawing, as a slow GPU would take it
      }
      if (window.slowFrames) {
        requestAnimationFrame(hold);
      }
    };
    requestAnimationFrame(hold);
  });
  await canvasIs([180, 330]);
  figures.scaleFloorAfterMs = Date.now() - slowFrom;
  // At the floor it stays while the frames are slow.
  await page.waitForTimeout(3000);
  assert.deepEqual(await canvasSize(page), [180, 330]);
  const fastFrom = Date.now();
  await page.evaluate(() => { window.slowFrames = false; });
  await canvasIs(full);
  figures.scaleBackAfterMs = Date.now() - fastFrom;
  console.log(`web figures: the render scale at its floor ${figures.scaleFloorAfterMs} ms after ` +
              `the frames turned slow, back to full ${figures.scaleBackAfterMs} ms after they ` +
              'turned fast');
  await context.close();
  assert.deepEqual(errors, []);
});
