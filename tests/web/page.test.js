// The game's page in Debian's Chromium (headless, software WebGL 2), driven by playwright-core:
// it loads and draws, a tap starts a run, a tap turns the column and the picture changes, and a
// stored counter is still there after a reload. Prints the time from navigation to the first frame.
// Usage: node page.test.js PAGE_DIR [SCREENSHOT_DIR]
'use strict';
const { chromium } = require('playwright-core');
const { execFileSync } = require('child_process');
const http = require('http');
const fs = require('fs');
const path = require('path');

const pageDir = path.resolve(process.argv[2] || path.join(__dirname, '../../build/web/page'));
const shots = process.argv[3] ? path.resolve(process.argv[3]) : null;
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml' };

function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(pageDir, name);
    if (!file.startsWith(pageDir + path.sep) || !fs.existsSync(file)) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => ok(server)));
}

// Debian's Chromium from PATH: never a downloaded browser.
function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try { return execFileSync('which', [name]).toString().trim(); } catch (e) { /* next */ }
  }
  throw new Error('no chromium on PATH (apt-get install chromium)');
}

function check(ok, what) {
  if (!ok) throw new Error('FAILED: ' + what);
  console.log('ok - ' + what);
}

const state = (page) => page.evaluate(() => JSON.parse(UTF8ToString(Module._ombrel_state())));
const frames = (page) => page.evaluate(() => Module._ombrel_frames_drawn());
async function waitFrames(page, n) {
  const start = await frames(page);
  await page.waitForFunction((s) => Module._ombrel_frames_drawn() >= s, start + n, { timeout: 30000 });
}
// How many of the canvas's sampled pixels differ between two screenshots.
async function differs(page, a, b) {
  return page.evaluate(async ([x, y]) => {
    const load = async (b64) => createImageBitmap(await (await fetch('data:image/png;base64,' + b64)).blob());
    const [ia, ib] = [await load(x), await load(y)];
    const c = new OffscreenCanvas(ia.width, ia.height).getContext('2d');
    c.drawImage(ia, 0, 0); const da = c.getImageData(0, 0, ia.width, ia.height).data;
    c.drawImage(ib, 0, 0); const db = c.getImageData(0, 0, ia.width, ia.height).data;
    let n = 0;
    for (let i = 0; i < da.length; i += 4) if (Math.abs(da[i] - db[i]) + Math.abs(da[i + 1] - db[i + 1]) + Math.abs(da[i + 2] - db[i + 2]) > 24) ++n;
    return n / (da.length / 4);
  }, [a.toString('base64'), b.toString('base64')]);
}

(async () => {
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/`;
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, args });
  try {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
                                               hasTouch: true, isMobile: true });
    // The share sheet, as the page sees it: recorded, so the test can look at what was shared.
    await context.addInitScript(() => {
      navigator.share = (data) => { window.ombrelShared = data; return Promise.resolve(); };
      navigator.canShare = () => true;
    });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.goto(url);
    await page.waitForFunction(() => window.ombrelFirstFrame !== undefined, null, { timeout: 30000 });
    const firstFrame = await page.evaluate(() => window.ombrelFirstFrame);
    console.log(`first frame ${firstFrame.toFixed(0)} ms after navigation (cold)`);
    await waitFrames(page, 10);
    const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    check(size[0] === 780 && size[1] === 1688, `the canvas has the device's pixels (${size})`);
    let s = await state(page);
    check(s.GameState === 'Prepare', 'the game waits on its start screen');
    const canvas = page.locator('#canvas');
    const start = await canvas.screenshot();
    if (shots) fs.writeFileSync(path.join(shots, 'web-start.png'), start);

    // The share button (bottom right of the start screen): a PNG of the game to the share sheet.
    await page.touchscreen.tap(340, 697);
    await waitFrames(page, 30);
    if (shots) fs.writeFileSync(path.join(shots, 'web-share.png'), await canvas.screenshot());
    await page.touchscreen.tap(195, 678);  // the panel's SHARE
    await page.waitForFunction(() => window.ombrelShared !== undefined, null, { timeout: 10000 });
    // Before any run there is no picture of one yet: the message alone goes.
    const shared = await page.evaluate(() => [window.ombrelShared.text, window.ombrelShared.files.length]);
    check(/Ombrel/.test(shared[0]), `sharing hands the browser's share sheet the message (${JSON.stringify(shared)})`);
    await waitFrames(page, 10);
    await page.touchscreen.tap(336, 620);  // the panel's close button, if it is still open
    await waitFrames(page, 30);

    await page.touchscreen.tap(195, 600);
    await waitFrames(page, 30);
    s = await state(page);
    check(s.GameState === 'Playing', 'a tap starts the run');
    const before = await canvas.screenshot();
    await page.touchscreen.tap(195, 600);
    await waitFrames(page, 20);
    const after = await canvas.screenshot();
    if (shots) fs.writeFileSync(path.join(shots, 'web-playing.png'), after);
    const changed = await differs(page, before, after);
    check(changed > 0.02, `a tap turns the column and the picture changes (${(changed * 100).toFixed(1)} % of pixels)`);
    // A hidden page (another tab, the phone locked) holds the game: no frame is stepped.
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    const heldAt = (await state(page)).frame;
    await page.waitForTimeout(500);
    const heldNow = (await state(page)).frame;
    check(heldNow === heldAt, `hidden, the game holds (frame ${heldAt} then ${heldNow})`);
    await setHidden(false);
    await waitFrames(page, 10);
    check((await state(page)).frame > heldNow, 'shown again, the game goes on');

    // Left alone, the run ends at a branch of another colour; its score is kept as the best.
    await page.waitForFunction(() => JSON.parse(UTF8ToString(Module._ombrel_state())).GameState !== 'Playing',
                               null, { timeout: 120000 });
    s = await state(page);
    const best = s.HighScore, coins = s.Coins;
    check(best >= 1, `the run's score is stored as the best (${best}, coins ${coins})`);

    const events = await page.evaluate(() => (localStorage.getItem('ombrel.analytics') || '').trim().split('\n')
      .filter((l) => l).map((l) => JSON.parse(l).event));
    check(events.length > 0, `analytics events are kept in the page's storage (${[...new Set(events)].join(', ')})`);

    await page.reload();
    await page.waitForFunction(() => window.ombrelFirstFrame !== undefined, null, { timeout: 30000 });
    await waitFrames(page, 5);
    s = await state(page);
    check(s.HighScore === best && s.Coins === coins, `after a reload the stored best and coins are kept (${s.HighScore}, ${s.Coins})`);

    // Installed: after the first visit the page plays without a network.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => window.ombrelFirstFrame !== undefined, null, { timeout: 30000 });
    await waitFrames(page, 5);
    check(true, 'offline, the page loads from its kept copy and draws');
    if (shots) fs.writeFileSync(path.join(shots, 'web-offline.png'), await canvas.screenshot());
    await context.setOffline(false);
    check(errors.length === 0, 'no errors on the page' + (errors.length ? ': ' + errors.join('; ') : ''));
  } finally {
    await browser.close();
    server.close();
  }
})().catch((e) => { console.error(e.message || e); process.exit(1); });
