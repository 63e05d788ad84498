// The page around the game: the player's data folder in the browser's storage, the safe areas, the loading text and
// the offline copy. Loaded before tumblo.js, which reads `Module`.
'use strict';

// The player's data (the save, the consent, the sound switches, the analytics file, the log) lives in /data, a folder
// kept in IndexedDB. The game writes it in memory. A file it replaces whole (the save, the consent, the switches) goes
// to IndexedDB at once, in the same task as the game's write: persistFile. The files it appends to (the log, the
// analytics file) go with the whole folder when the page is hidden: persistData, one such write at a time, and once
// more when files changed while one was under way.
var DATA = '/data';
var dataWrites = {pending: 0, running: false, again: false};

function persistFile(path) {
  if (path.indexOf(DATA + '/') !== 0) {
    return;
  }
  dataWrites.pending++;
  var done = function (error) {
    dataWrites.pending--;
    if (error) {
      console.error('tumblo: ' + path + ' could not be written to the browser\'s storage: ' + error);
    }
  };
  IDBFS.getDB(DATA, function (error, db) {
    if (error) {
      return done(error);
    }
    IDBFS.loadLocalEntry(path, function (error, entry) {
      if (error) {
        return done(error);
      }
      var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      transaction.oncomplete = function () { done(null); };
      transaction.onabort = function () { done(transaction.error); };
      transaction.objectStore(IDBFS.DB_STORE_NAME).put(entry, path);
    });
  });
}

function persistData() {
  if (dataWrites.running) {
    dataWrites.again = true;
    return;
  }
  dataWrites.running = true;
  FS.syncfs(false, function (error) {
    dataWrites.running = false;
    if (error) {
      console.error('tumblo: the data folder could not be written to the browser\'s storage: ' + error);
    }
    if (dataWrites.again) {
      dataWrites.again = false;
      persistData();
    }
  });
}

var Module = {
  canvas: document.getElementById('canvas'),
  arguments: ['--data-dir', DATA, '--content', '/content'],
  preRun: [function () {
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    Module.addRunDependency('data');
    FS.syncfs(true, function (error) {
      if (error) {
        console.error('tumblo: the data folder could not be read from the browser\'s storage: ' + error);
      }
      Module.removeRunDependency('data');
    });
  }],
  onRuntimeInitialized: function () {
    document.getElementById('status').remove();
  },
  setStatus: function (text) {
    var status = document.getElementById('status');
    if (status && text) {
      status.textContent = text.replace(/\(.*\)/, '').trim() || 'Loading…';
    }
  },
  // Called by the game's window on each new size: [left, top, right, bottom] in CSS pixels.
  safeAreaInsets: function () {
    var style = getComputedStyle(document.getElementById('safe-area'));
    return [style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom].map(parseFloat);
  },
  persistFile: persistFile,
  dataWrites: dataWrites,
};

// Sound starts with the first tap. Browsers keep a page's audio suspended until a gesture that counts as the player's
// own: a touch counts when it ends (not as it starts, where SDL listens), a click, a key. Any later one resumes it too,
// should the phone have suspended it.
function resumeAudio() {
  var audio = Module.SDL2 && Module.SDL2.audioContext;
  if (audio && audio.state === 'suspended') {
    audio.resume();
  }
}
['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
  document.addEventListener(type, resumeAudio, true);
});

// The log and the analytics file are appended as the game goes: they go to storage whenever the page is hidden.
document.addEventListener('visibilitychange', function () {
  if (document.hidden && typeof FS !== 'undefined') {
    persistData();
  }
});
window.addEventListener('pagehide', function () {
  if (typeof FS !== 'undefined') {
    persistData();
  }
});

// The page and its files are kept for offline play once they have been loaded.
if ('serviceWorker' in navigator) {
  window.addEventListener('load', function () {
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.warn('tumblo: no offline copy: ' + error);
    });
  });
}
