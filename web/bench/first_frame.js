// Start benchmark: the time from navigation to the first frame shown, for the game's page and for a bare SDL2 page of
// the same toolchain, each loaded afresh (an empty cache) RUNS times in Debian's Chromium at a phone's shape, served
// from 127.0.0.1 as a static host would (gzip). Prints the medians, their ratio, and the bytes each first visit took.
//
//     node web/bench/first_frame.js GAME_PAGE_DIR BARE_PAGE_DIR [RUNS]
'use strict';

const puppeteer = require('../test/node_modules/puppeteer-core');
const {serve} = require('../serve.js');

const [gamePage, barePage, runsText] = process.argv.slice(2);
const RUNS = Number(runsText || 5);
const PHONE = {width: 414, height: 896, deviceScaleFactor: 2, isMobile: true, hasTouch: true};

// Milliseconds from navigation to the page's "first-frame" mark, and the bytes the server sent for the visit.
async function firstFrame(browser, root, path) {
  const server = await serve(root);
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.emulate({viewport: PHONE, userAgent: await browser.userAgent()});
    await page.goto(`http://127.0.0.1:${server.address().port}/${path}`);
    await page.waitForFunction(() => performance.getEntriesByName('first-frame').length > 0, {timeout: 60000});
    const ms = await page.evaluate(() => performance.getEntriesByName('first-frame')[0].startTime);
    return {ms, bytes: server.bytesSent};
  } finally {
    await context.close();
    server.close();
  }
}

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function main() {
  const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true,
                                          args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox']});
  try {
    const results = {game: [], bare: []};
    for (let run = 0; run < RUNS; run++) {
      results.game.push(await firstFrame(browser, gamePage, ''));
      results.bare.push(await firstFrame(browser, barePage, 'bare.html'));
    }
    const game = median(results.game.map((r) => r.ms));
    const bare = median(results.bare.map((r) => r.ms));
    console.log(`first frame, median of ${RUNS}: game ${game.toFixed(0)} ms, bare SDL2 page ${bare.toFixed(0)} ms, ` +
                `ratio ${(game / bare).toFixed(2)}`);
    console.log(`bytes transferred: game ${results.game[0].bytes}, bare SDL2 page ${results.bare[0].bytes}`);
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
