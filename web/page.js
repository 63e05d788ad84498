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

// As soon as tumblo.js has run (preInit), while the code and the content are still on their way: the player's data
// folder is read from IndexedDB (the game starts once all three are in), and the audio context the game's sound device
// plays through is made, which takes the browser a while and would otherwise hold up the game's first frame. The
// context stays suspended until the first tap.
function prepare() {
  if (typeof AudioContext !== 'undefined') {
    Module.SDL2 = {audioContext: new AudioContext()};
  }
  FS.mkdir(DATA);
  FS.mount(IDBFS, {}, DATA);
  Module.addRunDependency('data');
  FS.syncfs(true, function (error) {
    if (error) {
      console.error('tumblo: the data folder could not be read from the browser\'s storage: ' + error);
    }
    Module.removeRunDependency('data');
  });
}

var Module = {
  canvas: document.getElementById('canvas'),
  arguments: ['--data-dir', DATA, '--content', '/content'],
  preInit: [prepare],
  onRuntimeInitialized: function () {
    // The code and the files are in: the game's own start begins (the start benchmark reads the mark).
    performance.mark('tumblo-main');
    document.getElementById('status').remove();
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

// The page and its files are kept for offline play once they have been loaded. The service worker fetches them all
// again as it installs: that waits for the game's first frame (its "first-frame" mark), so as not to slow it.
function keepOffline() {
  navigator.serviceWorker.register('sw.js').catch(function (error) {
    console.warn('tumblo: no offline copy: ' + error);
  });
}
if ('serviceWorker' in navigator) {
  var firstFrame = new PerformanceObserver(function (marks) {
    if (marks.getEntriesByName('first-frame').length > 0) {
      firstFrame.disconnect();
      keepOffline();
    }
  });
  firstFrame.observe({type: 'mark'});
}
