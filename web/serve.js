// A static file server for the page, on 127.0.0.1 only, as a static host serves it: gzipped when the browser takes
// gzip, with validators, so that a file the browser holds comes back as "not modified". For a look at the page:
//
//     node web/serve.js build-web/page [PORT]
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

/// Serves `root` on 127.0.0.1; resolves to the listening server (its port in server.address().port, the bytes it
/// sent in server.bytesSent).
function serve(root, port = 0) {
  const top = path.resolve(root);
  const gzipped = new Map(); // file -> {tag, bytes}, made once per version of a file
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = path.join(top, path.normalize(name.endsWith('/') ? name + 'index.html' : name));
    fs.stat(file, (error, stat) => {
      if (error || !stat.isFile() || !file.startsWith(top + path.sep)) {
        response.writeHead(404, {'Content-Type': 'text/plain'});
        response.end('not found');
        return;
      }
      const tag = `"${stat.size.toString(16)}-${stat.mtimeMs.toString(16)}"`;
      const headers = {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                       'Cache-Control': 'no-cache', 'ETag': tag, 'Vary': 'Accept-Encoding'};
      if (request.headers['if-none-match'] === tag) {
        response.writeHead(304, headers);
        response.end();
        return;
      }
      let bytes = fs.readFileSync(file);
      if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        if (!gzipped.has(file) || gzipped.get(file).tag !== tag) {
          gzipped.set(file, {tag, bytes: zlib.gzipSync(bytes, {level: 9})});
        }
        bytes = gzipped.get(file).bytes;
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = bytes.length;
      server.bytesSent += bytes.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : bytes);
    });
  });
  // The bytes of the bodies sent so far: what the page cost to load.
  server.bytesSent = 0;
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

module.exports = {serve};

if (require.main === module) {
  const root = process.argv[2] || 'build-web/page';
  serve(root, Number(process.argv[3] || 8080)).then((server) => {
    console.log(`The page is at http://127.0.0.1:${server.address().port}/ (Ctrl+C ends it)`);
  });
}
