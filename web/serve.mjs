// Serves the built site (build-web/) over HTTP: only the site's own files, with the right
// types, gzipped where the browser takes it, never cached by the browser (the service worker
// keeps the offline copy).
//
//   node web/serve.mjs DIR [--port N] [--host ADDRESS]   (default 8080 on 127.0.0.1)
// The browser test imports serveSite() and serves on a free port of its own.

import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

export const SITE_FILES = {
  'index.html': 'text/html; charset=utf-8',
  'game.js': 'text/javascript; charset=utf-8',
  'game.wasm': 'application/wasm',
  'game.data': 'application/octet-stream',
  'sw.js': 'text/javascript; charset=utf-8',
  'manifest.webmanifest': 'application/manifest+json',
  'icon.svg': 'image/svg+xml',
};

// Starts serving `dir`; resolves to the server once it listens (port 0: any free port).
// server.requests counts the requests served.
export function serveSite(dir, { port = 8080, host = '127.0.0.1', log = false } = {}) {
  const gzipped = new Map();  // file name -> gzipped bytes, made on first request
  const server = createServer(async (req, res) => {
    const path = new URL(req.url, 'http://localhost').pathname;
    const name = path === '/' ? 'index.html' : path.slice(1);
    ++server.requests;
    const type = Object.hasOwn(SITE_FILES, name) ? SITE_FILES[name] : null;
    if (log) console.log(`${req.method} ${path}`);
    if (!type || (req.method !== 'GET' && req.method !== 'HEAD')) {
      res.writeHead(404, { 'content-type': 'text/plain' }).end('not found\n');
      return;
    }
    try {
      let body = await readFile(join(dir, name));
      const headers = { 'content-type': type, 'cache-control': 'no-cache' };
      if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        if (!gzipped.has(name)) gzipped.set(name, gzipSync(body, { level: 9 }));
        body = gzipped.get(name);
        headers['content-encoding'] = 'gzip';
      }
      headers['content-length'] = body.length;
      res.writeHead(200, headers).end(req.method === 'HEAD' ? undefined : body);
    } catch (e) {
      res.writeHead(500, { 'content-type': 'text/plain' }).end(`cannot read ${name}: ${e.message}\n`);
    }
  });
  server.requests = 0;
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const args = process.argv.slice(2);
  const dir = args.find((a, i) => !a.startsWith('--') && !['--port', '--host'].includes(args[i - 1]));
  const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
  if (!dir) {
    console.error('usage: node web/serve.mjs DIR [--port N] [--host ADDRESS]');
    process.exit(2);
  }
  const port = Number(option('--port', 8080));
  const host = option('--host', '127.0.0.1');
  serveSite(dir, { port, host }).then(
    () => console.log(`Quorvell Solitaire on http://${host === '0.0.0.0' ? 'localhost' : host}:${port}/ (Ctrl-C stops)`),
    (e) => { console.error(`web: cannot serve on ${host}:${port}: ${e.message}`); process.exit(1); });
}
