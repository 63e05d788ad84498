// The web build in Debian's Chromium at a phone's shape (414 x 896 CSS pixels at 2x, touch): a new player's first
// minute by touch (the consent, the tutorial's drops, a few more), a hidden page pausing the game, the save read back
// after a reload and decoded with tumblo-save, then the game started and played offline from the service worker's
// copy. Screenshots of each step go
// to OUT_DIR. Prints the figures: bytes transferred on the first visit, frames a second while balls fall.
//
//     node web/test/page_test.js PAGE_DIR TUMBLO_SAVE OUT_DIR
'use strict';

const assert = require('assert');
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const {serve} = require('../serve.js');

const [pageDir, saveTool, outDir] = process.argv.slice(2);
const PHONE = {width: 414, height: 896, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
// At most this much goes over the network on a first visit.
const FIRST_VISIT_BUDGET = 4 * 1000 * 1000;

// Points of the game's screen, as fractions of the viewport: where its controls stand at a phone's shape.
const ACCEPT = {x: 0.5, y: 0.66};
const PRIVACY = {x: 0.32, y: 0.597};
const BOARD_ROW = 0.62;
const ISLAND = {x: 0.5, y: 0.955};
const BUILD_LIST = {x: 0.38, y: 0.955};
const BUY_FIRST = {x: 0.767, y: 0.354};
const FIRST_REWARD = {x: 0.5, y: 0.573};
const BOARD = {x: 0.142, y: 0.955};

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function tap(page, at) {
  await page.touchscreen.tap(Math.round(at.x * PHONE.width), Math.round(at.y * PHONE.height));
}

// The value of an expression in the page, read without the user gesture that puppeteer's own evaluate gives: the
// page has to see the player's first tap as its first gesture.
async function look(page, expression) {
  const client = await page.createCDPSession();
  const {result, exceptionDetails} = await client.send('Runtime.evaluate', {expression, returnByValue: true});
  await client.detach();
  if (exceptionDetails) {
    throw new Error(`${expression}: ${exceptionDetails.exception.description}`);
  }
  return result.value;
}

// Waits until the game runs its frames and its data folder is read.
async function waitForGame(page) {
  for (let tries = 0; !(await look(page, 'typeof Module !== "undefined" && Module.calledRun === true')); tries++) {
    assert.ok(tries < 600, 'the game starts');
    await sleep(100);
  }
  await sleep(1500);
}

// Waits until every write of the data folder has reached IndexedDB.
async function waitForStorage(page) {
  await page.waitForFunction(() => Module.dataWrites.pending === 0 && !Module.dataWrites.running &&
                             !Module.dataWrites.again, {timeout: 10000});
}

// The save as the game keeps it in /data, decoded by the desktop's tumblo-save.
async function readSave(page) {
  const bytes = await page.evaluate(() => Array.from(FS.readFile('/data/player.sav')));
  const file = path.join(outDir, 'player.sav');
  fs.writeFileSync(file, Buffer.from(bytes));
  return JSON.parse(execFileSync(saveTool, ['dump', file], {encoding: 'utf8'}));
}

// Frames drawn a second over `ms`, counted by the page's animation frames.
async function framesPerSecond(page, ms) {
  return page.evaluate((ms) => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const count = (now) => {
      frames++;
      if (now - start < ms) {
        requestAnimationFrame(count);
      } else {
        resolve(frames * 1000 / (now - start));
      }
    };
    requestAnimationFrame(count);
  }), ms);
}

async function shot(page, name) {
  await page.screenshot({path: path.join(outDir, name)});
}

async function main() {
  fs.mkdirSync(outDir, {recursive: true});
  // Served from a copy, which the test turns into a new build at its end.
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'tumblo-page-'));
  fs.cpSync(pageDir, root, {recursive: true});
  const server = await serve(root);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    // WebGL through SwiftShader.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox'],
  });
  const problems = [];
  try {
    const page = await browser.newPage();
    page.on('pageerror', (error) => problems.push('page error: ' + error.message));
    page.on('console', (message) => {
      if (message.type() === 'error') {
        problems.push('console error: ' + message.text());
      }
    });
    // Addresses the game opens are noted, not visited: the test stays on this machine.
    await page.evaluateOnNewDocument(() => {
      window.openedUrls = [];
      window.open = (address, target) => {
        window.openedUrls.push([address, target]);
        return null;
      };
    });
    await page.emulate({viewport: PHONE, userAgent: await browser.userAgent()});

    // First visit: the consent popup over the board, drawn at the device's pixels.
    await page.goto(url);
    await waitForGame(page);
    const canvas = await look(page, '[Module.canvas.width, Module.canvas.height]');
    assert.deepStrictEqual(canvas, [828, 1792], 'the canvas draws at the device pixels');
    assert.strictEqual(await look(page, 'Module.SDL2.audioContext.state'), 'suspended', 'no sound before the first tap');
    await shot(page, '01-consent.png');

    // Turned on its side the page is wider than the game's widest shape: the game keeps its shape between stripes,
    // at the device's pixels; upright again, it fills the screen. The safe areas move its bars inwards.
    await page.setViewport({...PHONE, width: PHONE.height, height: PHONE.width});
    await sleep(700);
    assert.deepStrictEqual(await look(page, '[Module.canvas.width, Module.canvas.height]'), [1792, 828]);
    await shot(page, '01-landscape.png');
    await look(page, `document.getElementById('safe-area').style.padding = '44px 0 34px 0'`);
    await page.setViewport(PHONE);
    await sleep(700);
    assert.deepStrictEqual(await look(page, '[Module.canvas.width, Module.canvas.height]'), [828, 1792]);
    await shot(page, '01-safe-areas.png');
    await look(page, `document.getElementById('safe-area').style.padding = ''`);
    await page.setViewport({...PHONE, height: PHONE.height - 1});
    await page.setViewport(PHONE);
    await sleep(700);

    await tap(page, PRIVACY);
    await sleep(500);
    const opened = await page.evaluate(() => window.openedUrls);
    assert.strictEqual(opened.length, 1, 'the privacy link opens one page');
    assert.match(opened[0][0], /privacy/);
    assert.strictEqual(opened[0][1], '_blank', 'in a new tab');
    assert.strictEqual(await page.evaluate(() => Module.SDL2.audioContext.state), 'running', 'the first tap starts the sound');

    await tap(page, ACCEPT);
    await sleep(1500);
    await waitForStorage(page);
    assert.strictEqual((await readSave(page)).gdpr, true, 'the consent is saved');

    // The tutorial: drops across the board until more than 100 coins have come in and the island is invited.
    let save = null;
    let taps = 0;
    for (let drop = 0; drop < 30; drop++) {
      taps++;
      await tap(page, {x: 0.15 + 0.7 * ((drop * 0.37) % 1), y: BOARD_ROW});
      await sleep(700);
      if (drop === 0) {
        await shot(page, '02-tutorial-drop.png');
      }
      await waitForStorage(page);
      save = await readSave(page);
      if (save.tutoStep >= 1) {
        break;
      }
    }
    assert.ok(save.tutoStep >= 1, `the tutorial's drops end (step ${save.tutoStep})`);
    assert.ok(save.softCurrencyNumber > 100, 'the drops paid coins');
    await sleep(2000);
    await shot(page, '03-island-invitation.png');
    console.log(`the board's tutorial ended after ${taps} taps`);

    // The page's visibility is the app's: hidden, the game pauses (its sound holds with it); shown, it goes on.
    const setHidden = (hidden) => page.evaluate((hidden) => {
      Object.defineProperty(document, 'hidden', {configurable: true, get: () => hidden});
      Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => hidden ? 'hidden' : 'visible'});
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    await setHidden(false);
    await sleep(500);
    await waitForStorage(page);
    const log = await page.evaluate(() => FS.readFile('/data/tumblo.log', {encoding: 'utf8'}));
    fs.writeFileSync(path.join(outDir, 'tumblo.log'), log);
    assert.match(log, /the page is hidden: the game pauses[^]*the page is shown: the game goes on/);
    assert.doesNotMatch(log, /cannot be played|no sound device/, 'every sound loads and plays');

    const before = await readSave(page);
    const firstVisit = server.bytesSent;

    // A reload reads the save back from IndexedDB.
    await page.reload();
    await waitForGame(page);
    assert.deepStrictEqual(await readSave(page), before, 'the save comes back after a reload');
    const kept = await page.evaluate(() => FS.readdir('/data'));
    for (const file of ['player.sav', 'ad-consent.json', 'analytics.jsonl', 'tumblo.log']) {
      assert.ok(kept.includes(file), `${file} comes back after a reload (${kept})`);
    }
    // The analytics service's start-up check ends on the frames of the page, and the events queued behind it go out.
    const events = (await page.evaluate(() => FS.readFile('/data/analytics.jsonl', {encoding: 'utf8'})))
      .trim().split('\n').map((line) => JSON.parse(line).name);
    assert.ok(events.length >= 3, `the events of the first minute are sent (${events})`);
    await shot(page, '04-after-reload.png');

    // Offline: the service worker's copy starts the game, and it plays.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 20000});
    // Installable: the browser finds nothing missing (the manifest, its icons, the service worker).
    const client = await page.createCDPSession();
    const {installabilityErrors} = await client.send('Page.getInstallabilityErrors');
    const {errors: manifestErrors} = await client.send('Page.getAppManifest');
    await client.detach();
    assert.deepStrictEqual(installabilityErrors, [], 'the page can be installed');
    assert.deepStrictEqual(manifestErrors, [], 'the manifest is sound');
    await page.setOfflineMode(true);
    await page.reload();
    await waitForGame(page);
    await shot(page, '05-offline-start.png');

    // The island's tutorial, offline: the island, its build list, the first building, its first reward, the board.
    await tap(page, ISLAND);
    await sleep(2500);
    await shot(page, '06-island.png');
    await tap(page, BUILD_LIST);
    await sleep(2500);
    await shot(page, '07-build-list.png');
    await tap(page, BUY_FIRST);
    await sleep(10000);
    await shot(page, '08-first-reward.png');
    await tap(page, FIRST_REWARD);
    await sleep(2000);
    await shot(page, '09-reward-collected.png');
    await waitForStorage(page);
    save = await readSave(page);
    assert.strictEqual(save.buildingOwned[0], true, 'the first building stands');
    assert.ok(save.tutoStep >= 5, `the island's tutorial ends (step ${save.tutoStep})`);
    await tap(page, BOARD);
    await sleep(2500);

    // A few more drops on the board.
    const afterIsland = await readSave(page);
    for (let drop = 0; drop < 4; drop++) {
      await tap(page, {x: 0.2 + 0.2 * drop, y: BOARD_ROW});
      await sleep(150);
    }
    const fps = await framesPerSecond(page, 2000);
    console.log(`frames a second while balls fall: ${fps.toFixed(1)}`);
    await shot(page, '10-balls-falling.png');
    await sleep(1500);
    await waitForStorage(page);
    const offline = await readSave(page);
    assert.ok(offline.softCurrencyNumber > afterIsland.softCurrencyNumber, 'offline, the taps drop balls that pay');

    // A tab killed right after the game wrote its save keeps what it wrote: a drop spends a ball, and as soon as the
    // write has reached IndexedDB the tab's process is killed, with no chance to save anything more.
    const last = await readSave(page);
    const written = await page.evaluate(() => FS.stat('/data/player.sav').mtime.getTime());
    await tap(page, {x: 0.5, y: BOARD_ROW});
    await page.waitForFunction((written) => FS.stat('/data/player.sav').mtime.getTime() !== written &&
                               Module.dataWrites.pending === 0, {timeout: 5000}, written);
    await page.goto('chrome://crash').catch(() => {});
    await page.close();
    const reopened = await browser.newPage();
    reopened.on('pageerror', (error) => problems.push('page error: ' + error.message));
    await reopened.emulate({viewport: PHONE, userAgent: await browser.userAgent()});
    await reopened.goto(url);
    await waitForGame(reopened);
    assert.strictEqual((await readSave(reopened)).ballsNumber, last.ballsNumber - 1, 'the killed tab kept its save');
    await shot(reopened, '11-reopened.png');

    // A new build replaces the old one: its service worker, under a version of its own, keeps only its own files.
    const worker = fs.readFileSync(path.join(root, 'sw.js'), 'utf8');
    const version = /const VERSION = '([^']+)'/.exec(worker)[1];
    fs.writeFileSync(path.join(root, 'sw.js'), worker.replace(`'${version}'`, `'${version}-next'`));
    assert.deepStrictEqual(await reopened.evaluate(() => caches.keys()), [`tumblo-${version}`]);
    await reopened.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) => registration.update()));
    await reopened.waitForFunction(async (name) => {
      const names = await caches.keys();
      return names.length === 1 && names[0] === name;
    }, {timeout: 20000}, `tumblo-${version}-next`);

    console.log(`bytes transferred on the first visit: ${firstVisit}`);
    assert.ok(firstVisit <= FIRST_VISIT_BUDGET, `at most ${FIRST_VISIT_BUDGET} bytes (${firstVisit})`);
    assert.deepStrictEqual(problems, [], 'no page error');
    console.log('web page test: 1 passed, 0 failed');
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(root, {recursive: true, force: true});
  }
}

main().catch((error) => {
  console.error(error);
  console.log('web page test: 0 passed, 1 failed');
  process.exit(1);
});
