// Figures of the web build, for people (not run by the tests): bytes over
// the wire and the time to the first frame on a throttled link (first visit
// and a visit with everything cached), and frames per second on a map and
// a level at pixel ratios 3 and 1, with the scene's scale free or fixed.
//   node measure.mjs SITE_DIR [seconds per frame-rate run]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import { serve } from './serve.mjs';

const SITE = path.resolve(process.argv[2] || '');
const SECONDS = Number(process.argv[3] || 8);
const LINK = { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 };
const PHONE = (ratio) => ({ width: 390, height: 844, deviceScaleFactor: ratio, isMobile: true, hasTouch: true });

const chromium = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser']).toString().trim();
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'slidehaul-measure-'));
const args = ['--headless', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'];
// As in play.mjs: the browser opens only this site on 127.0.0.1; root gets no sandbox.
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: chromium, args, headless: true, userDataDir: profile });
const stats = (page) => page.evaluate(() => JSON.parse(Module.ccall('slidehaul_stats', 'string', [], [])));

async function firstFrame(page, url) {
  const started = Date.now();
  await page.goto(url, { waitUntil: 'load', timeout: 300000 });
  await page.waitForFunction(() => window.slidehaulReady || window.slidehaulError, { timeout: 300000, polling: 50 });
  const error = await page.evaluate(() => window.slidehaulError);
  if (error) throw new Error(error);
  return Date.now() - started;
}

async function visits(plain) {
  const server = await serve(SITE, { plain });
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(PHONE(3));
  const cdp = await page.createCDPSession();
  await cdp.send('Network.emulateNetworkConditions', LINK);
  const url = `http://127.0.0.1:${server.port}/index.html`;
  const first = await firstFrame(page, url);
  const firstBytes = server.stats.bytes;
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  await page.evaluate(() => new Promise((r) => setTimeout(r, 1000)));
  const second = await context.newPage();
  await second.setViewport(PHONE(3));
  const cdp2 = await second.createCDPSession();
  await cdp2.send('Network.emulateNetworkConditions', LINK);
  const before = server.stats.bytes;
  const cached = await firstFrame(second, url);
  const out = { first_visit_ms: first, first_visit_bytes: firstBytes, cached_visit_ms: cached, cached_visit_bytes: server.stats.bytes - before };
  await context.close();
  await server.cut();
  return out;
}

async function fps(scene, ratio, fixed) {
  const server = await serve(SITE);
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(PHONE(ratio));
  await firstFrame(page, `http://127.0.0.1:${server.port}/index.html?scene=${scene}${fixed ? '&fixed_scale=1' : ''}`);
  // The scene's opening and the scale's first decisions settle first.
  await page.evaluate((s) => new Promise((r) => setTimeout(r, s * 1000)), Math.min(4, SECONDS / 2));
  const a = await stats(page);
  const t0 = Date.now();
  await page.evaluate((s) => new Promise((r) => setTimeout(r, s * 1000)), SECONDS);
  const b = await stats(page);
  const seconds = (Date.now() - t0) / 1000;
  const canvas = await page.evaluate(() => `${Module.canvas.width}x${Module.canvas.height}`);
  await context.close();
  await server.cut();
  return { scene, ratio, scale: fixed ? 'fixed' : 'free', canvas, fps: Math.round(((b.frames - a.frames) / seconds) * 10) / 10,
    scene_scale: Math.round(b.scene_scale * 100) / 100, frame_work_ms: Math.round(b.mean_frame_work_ms * 100) / 100 };
}

try {
  // FPS_ONLY=1 skips the visits; SCENES, RATIOS and SCALES (free, fixed; comma-separated) pick the runs.
  if (!process.env.FPS_ONLY) {
    console.log('compressed', JSON.stringify(await visits(false)));
    console.log('plain     ', JSON.stringify(await visits(true)));
  }
  for (const scene of (process.env.SCENES || 'Scenes/Suburbs,Level_001').split(','))
    for (const ratio of (process.env.RATIOS || '3,1').split(',').map(Number))
      for (const fixed of (process.env.SCALES || 'free,fixed').split(',').map((s) => s === 'fixed'))
        console.log(JSON.stringify(await fps(scene, ratio, fixed)));
} finally {
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
