// Start benchmark: the time from navigation to the first frame shown, for the game's page and for a bare SDL2 page of
// the same toolchain, each loaded afresh (an empty browser cache, a context of its own) RUNS times in Debian's
// Chromium at a phone's shape. One server on 127.0.0.1 serves both as a static host would: gzip, each file compressed
// once (an untimed first visit of each page fills its store), so neither page waits on the server's compression.
// Prints the medians, their ratio, the bytes each visit took, and where the game's time goes: when each of its
// files had arrived, when its code began to run (page.js marks "tumblo-main"), and the first frame.
//
//     node web/bench/first_frame.js GAME_PAGE_DIR BARE_PAGE_DIR [RUNS]
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('../test/node_modules/puppeteer-core');
const {serve} = require('../serve.js');

const [gamePage, barePage, runsText] = process.argv.slice(2);
const RUNS = Number(runsText || 5);
const PHONE = {width: 414, height: 896, deviceScaleFactor: 2, isMobile: true, hasTouch: true};

// One visit: milliseconds from navigation to the page's "first-frame" mark, the bytes the server sent, and the page's
// timeline up to then (each file's arrival and each mark, in milliseconds from navigation).
async function visit(browser, server, url) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.emulate({viewport: PHONE, userAgent: await browser.userAgent()});
    const sentBefore = server.bytesSent;
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName('first-frame').length > 0, {timeout: 60000});
    const timeline = await page.evaluate(() => {
      const times = {};
      for (const file of performance.getEntriesByType('resource')) {
        times[file.name.replace(/.*\//, '') + ' arrived'] = file.responseEnd;
      }
      for (const mark of performance.getEntriesByType('mark')) {
        times[mark.name] = mark.startTime;
      }
      return times;
    });
    return {ms: timeline['first-frame'], bytes: server.bytesSent - sentBefore, timeline};
  } finally {
    await context.close();
  }
}

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function main() {
  // Both pages under one root: game/ and bare/.
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'tumblo-bench-'));
  fs.symlinkSync(path.resolve(gamePage), path.join(root, 'game'));
  fs.symlinkSync(path.resolve(barePage), path.join(root, 'bare'));
  const server = await serve(root);
  const address = `http://127.0.0.1:${server.address().port}`;
  const pages = {game: `${address}/game/`, bare: `${address}/bare/bare.html`};
  const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true,
                                          args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox']});
  try {
    for (const url of Object.values(pages)) {
      await visit(browser, server, url);
    }
    const results = {game: [], bare: []};
    for (let run = 0; run < RUNS; run++) {
      results.game.push(await visit(browser, server, pages.game));
      results.bare.push(await visit(browser, server, pages.bare));
    }
    const game = median(results.game.map((r) => r.ms));
    const bare = median(results.bare.map((r) => r.ms));
    console.log(`first frame, median of ${RUNS}: game ${game.toFixed(0)} ms, bare SDL2 page ${bare.toFixed(0)} ms, ` +
                `ratio ${(game / bare).toFixed(2)}`);
    console.log(`bytes transferred: game ${results.game[0].bytes}, bare SDL2 page ${results.bare[0].bytes}`);
    console.log(`the game's page, median ms from navigation:`);
    const steps = Object.keys(results.game[0].timeline).filter((step) => results.game.every((r) => step in r.timeline));
    for (const step of steps.sort((a, b) => results.game[0].timeline[a] - results.game[0].timeline[b])) {
      console.log(`  ${step.padEnd(28)} ${median(results.game.map((r) => r.timeline[step])).toFixed(0).padStart(6)}`);
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(root, {recursive: true, force: true});
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
