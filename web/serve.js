// A static file server for the page, on 127.0.0.1 only, gzipping what the browser accepts gzipped, as a static host
// does. For a look at the page:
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

/// Serves `root`; resolves to the listening server (its port in server.address().port).
function serve(root, port = 0) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = path.join(root, path.normalize(name).replace(/^(\.\.[/\\])+/, ''), name.endsWith('/') ? 'index.html' : '');
    fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404, {'Content-Type': 'text/plain'});
        response.end('not found');
        return;
      }
      const headers = {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache'};
      if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        headers['Content-Encoding'] = 'gzip';
        bytes = zlib.gzipSync(bytes, {level: 9});
      }
      headers['Content-Length'] = bytes.length;
      response.writeHead(200, headers);
      response.end(bytes);
    });
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

module.exports = {serve};

if (require.main === module) {
  const root = process.argv[2] || 'build-web/page';
  serve(root, Number(process.argv[3] || 8080)).then((server) => {
    console.log(`The page is at http://127.0.0.1:${server.address().port}/ (Ctrl+C ends)`);
  });
}
