// The web build played in a real browser: Debian's Chromium, headless, with a phone's screen and
// touch, driven through playwright-core. Serves the built page (GEM_WEB_DIR, default build/web)
// from a local port of its own, and fails on any error in the page's console.
//
//   npm test            (in tests/web, after `npm ci` and a web build)
//   CHROMIUM=/path/to/chromium npm test
//
// The figures it measures (time to the first frame, frame time, memory, the screenshots) are
// printed and written to GEM_WEB_DIR/test/, never checked against a time.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.env.GEM_WEB_DIR || path.join(here, '../../build/web'));
const results = path.join(site, 'test');
// The desktop build's binary, to read and write the same store files (GEMISLES, default the dev
// build's).
const desktop = path.resolve(process.env.GEMISLES || path.join(here,
  '../../build/dev/apps/gemisles/gemisles'));

// An upright phone: 390 x 844 points at 3 pixels a point (1170 x 2532 pixels).
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
                hasTouch: true };
// Where the HUD's and the settings panel's buttons are on that screen, in points.
const SETTINGS_BUTTON = { x: 350, y: 69 };
const SOUND_SWITCH = { x: 266, y: 386 };
const CLOSE_BUTTON = { x: 195, y: 505 };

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

before(async () => {
  mkdirSync(results, { recursive: true });
  server = await serve(site);
  address = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: findChromium(),
    // WebGL 2 from the software renderer; no calls out of the machine.
    args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run'],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A page of the game in `context`, its console's errors and the page's uncaught errors collected.
async function openGame(context, errors) {
  const page = await context.newPage();
  page.on('console', (message) => {
    if (message.type() === 'error') {
      errors.push(`console: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => errors.push(`page: ${error.message}`));
  const started = Date.now();
  await page.goto(address);
  await page.waitForFunction(() => document.body.dataset.game !== 'loading', null,
                             { timeout: 120000 });
  const shownAfter = Date.now() - started;
  assert.equal(await page.evaluate(() => document.body.dataset.game), 'playing',
               await page.locator('#status').textContent());
  return { page, shownAfter };
}

async function reload(page) {
  await page.reload();
  await page.waitForFunction(() => document.body.dataset.game === 'playing', null,
                             { timeout: 120000 });
}

function state(page) {
  return page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._gemisles_state())));
}

function entry(s, key) {
  return s.store.entries.find((e) => e.key === key);
}

// Waits until everything the game saved has been written to the browser's storage.
async function progressKept(page, writtenBefore) {
  await page.waitForFunction(
    (before) => Module.savedProgress.written > before && !Module.savedProgress.writing,
    writtenBefore, { timeout: 30000 });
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
           ...memory };
}

test('a phone plays the game by touch, and its progress stays in the browser', async (t) => {
  const errors = [];
  const context = await browser.newContext(PHONE);
  const { page, shownAfter } = await openGame(context, errors);
  const cdp = await context.newCDPSession(page);
  const figures = { firstFrameMs: shownAfter };

  await t.test('the first frame shows a fresh game', async () => {
    const s = await state(page);
    assert.ok(s.frames >= 1);
    assert.equal(s.coins, 0);
    assert.equal(s.store.file, '/data/Lumra17.so');
  });

  await t.test('a finger dragged up the screen walks the miner, and sound starts', async () => {
    const [x, , z] = (await state(page)).miner.position;
    await drag(page, cdp, { x: 195, y: 640 }, { x: 195, y: 560 }, 400, 1200);
    const moved = (await state(page)).miner.position;
    const distance = Math.hypot(moved[0] - x, moved[2] - z);
    assert.ok(distance > 1, `the miner moved ${distance.toFixed(2)} m`);
    // (Headless Chromium lets sound start before any touch, so only its running shows here.)
    assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'running');
  });

  Object.assign(figures, await measure(page, cdp, 5000));
  await page.screenshot({ path: path.join(results, 'phone-portrait.png') });

  await t.test('a tap on the settings button and the sound switch turns sound off, ' +
               'which a reload keeps', async () => {
    await page.touchscreen.tap(SETTINGS_BUTTON.x, SETTINGS_BUTTON.y);
    await page.waitForTimeout(600);
    await page.touchscreen.tap(SOUND_SWITCH.x, SOUND_SWITCH.y);
    await page.waitForTimeout(400);
    await page.screenshot({ path: path.join(results, 'phone-settings.png') });
    const written = await page.evaluate(() => Module.savedProgress.written);
    await page.touchscreen.tap(CLOSE_BUTTON.x, CLOSE_BUTTON.y);
    await progressKept(page, written);
    assert.deepEqual(entry(await state(page), 'sound'), { key: 'sound', kind: 'vbool', value: false });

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

  await t.test('turned sideways, the game lays out for a landscape phone', async () => {
    await page.setViewportSize({ width: 844, height: 390 });
    const before = (await state(page)).frames;
    await page.waitForFunction((n) => JSON.parse(Module.UTF8ToString(Module._gemisles_state()))
      .frames > n + 10, before, { timeout: 30000 });
    const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    assert.deepEqual(size, [844 * 3, 390 * 3]);
    await page.screenshot({ path: path.join(results, 'phone-landscape.png') });
  });

  writeFileSync(path.join(results, 'figures.json'), JSON.stringify(figures, null, 2));
  console.log(`web figures: first frame ${figures.firstFrameMs} ms after the page was asked ` +
              `for; ${figures.frameMs.toFixed(1)} ms a frame at 1170x2532, of which the page's code ` +
              `${figures.scriptMsPerFrame.toFixed(1)} ms; memory ` +
              `${(figures.wasm / 2 ** 20).toFixed(0)} MiB WebAssembly, ` +
              `${(figures.js / 2 ** 20).toFixed(1)} MiB JavaScript`);
  await context.close();
  assert.deepEqual(errors, []);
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
  assert.ok(!asked.includes('index.wasm') && !asked.includes('index.js'), asked.join(', '));
  await context.close();
});
