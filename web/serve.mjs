// Serves the built site (build-web/) over HTTP: only the site's own files, with the right
// types, gzipped where the browser takes it. Each request reads what is on disk now (a
// rebuild while serving is served at once); a file's gzipped body is kept only while the file
// stays as it was. By default the browser is told to check back every time (the service
// worker keeps the offline copy); tests can send another Cache-Control, as a static host
// would.
//
//   node web/serve.mjs DIR [--port N] [--host ADDRESS]   (default 8080 on 127.0.0.1)
// The browser test imports serveSite() and serves on a free port of its own.

import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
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
  'icon-192.png': 'image/png',
  'icon-512.png': 'image/png',
  'icon-maskable-512.png': 'image/png',
  'apple-touch-icon.png': 'image/png',
};

// Starts serving `dir`; resolves to the server once it listens (port 0: any free port).
// server.requests counts the requests served. `cacheControl` is sent with every file.
export function serveSite(dir, { port = 8080, host = '127.0.0.1', log = false, cacheControl = 'no-cache' } = {}) {
  const gzipped = new Map();  // file name -> { tag, body } of the file as it was when gzipped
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
      const file = join(dir, name);
      const info = await stat(file);
      // A rebuild writes the file anew: another time, size or inode.
      const tag = `"${[info.size, Math.floor(info.mtimeMs), info.ino].map((n) => n.toString(16)).join('-')}"`;
      const zip = /\bgzip\b/.test(req.headers['accept-encoding'] || '');
      const headers = { 'content-type': type, 'cache-control': cacheControl, etag: zip ? tag.replace(/"$/, '-gz"') : tag, vary: 'accept-encoding' };
      if (req.headers['if-none-match'] === headers.etag) {
        res.writeHead(304, headers).end();
        return;
      }
      let body;
      if (zip) {
        const kept = gzipped.get(name);
        if (kept && kept.tag === tag) {
          body = kept.body;
        } else {
          body = gzipSync(await readFile(file), { level: 9 });
          gzipped.set(name, { tag, body });
        }
        headers['content-encoding'] = 'gzip';
      } else {
        body = await readFile(file);
      }
      headers['content-length'] = body.length;
      res.writeHead(200, headers).end(req.method === 'HEAD' ? undefined : body);
    } catch (e) {
      const missing = e.code === 'ENOENT';
      res.writeHead(missing ? 404 : 500, { 'content-type': 'text/plain' })
        .end(missing ? 'not found\n' : `cannot read ${name}: ${e.message}\n`);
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
