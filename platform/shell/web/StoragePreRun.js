// The program's folder kept in the browser: the page's files are Emscripten's memory file system, so
// the folder the leaderboard writes is mounted from IndexedDB (IDBFS) and loaded before main runs. The
// shell's C++ reaches the functions below through EM_ASYNC_JS (BrowserStorageWeb.cpp, FileLockWeb.cpp).
//
// IndexedDB as IDBFS keeps it: one database per mount, named after the mount point (the folder below),
// with one object store, 'FILE_DATA', keyed by absolute path; a file's value is {timestamp: Date,
// mode: number, contents: Uint8Array}, a folder's {timestamp, mode}.
var varnocleStorage = (function () {
  'use strict';

  // The program's folder below the data home that SHGetFolderPathW answers (platform/shell/FolderPath.cpp:
  // $HOME/.local/share, HOME being Emscripten's /home/web_user), named as the leaderboard names it.
  var programFolder = '/home/web_user/.local/share/Varnocle';

  var releases = {}; // what lets go of each Web Lock held, by the id handed to C++
  var lastLockId = 0;

  // The IndexedDB mount `path` lies in; null when the page keeps it in memory only.
  function storedMount(path) {
    try {
      var mount = FS.lookupPath(path, { follow: true }).node.mount;
      return mount.type === IDBFS ? mount : null;
    } catch (e) {
      return null;
    }
  }

  function describe(error) {
    return error && error.name ? error.name + (error.message ? ': ' + error.message : '') : String(error);
  }

  var idbfsSyncfs = null; // IDBFS's own, which sync() wraps (see load())

  // Brings the mount and its database in step (from the database when `populate`), resolving with null
  // or the error. IDBFS's own handlers report a failed request as success and never answer an aborted
  // transaction (a full quota aborts at commit), so the transactions it starts here are watched too.
  function sync(mount, populate) {
    return new Promise(function (resolve) {
      var db = null;
      var settled = false;
      function finish(error) {
        if (settled)
          return;
        settled = true;
        if (db)
          delete db.transaction;
        resolve(error || null);
      }
      IDBFS.getDB(mount.mountpoint, function (error, opened) {
        if (error || !opened)
          return finish(error || new Error('IndexedDB did not open'));
        db = opened;
        var transaction = Object.getPrototypeOf(db).transaction;
        db.transaction = function () {
          var started = transaction.apply(this, arguments);
          started.addEventListener('error', function (event) {
            finish(event.target.error || new Error('IndexedDB request failed'));
          });
          started.addEventListener('abort', function () {
            finish(started.error || new Error('IndexedDB transaction aborted'));
          });
          return started;
        };
        try {
          idbfsSyncfs(mount, populate, finish);
        } catch (e) {
          finish(e);
        }
      });
    });
  }

  // What C++ gets: 0 in step (or nothing stored to bring in step), 2 the storage is full, 1 any
  // other failure.
  function syncFolder(folder, populate) {
    var mount = storedMount(folder);
    if (!mount)
      return Promise.resolve(0);
    return sync(mount, populate).then(function (error) {
      return !error ? 0 : error.name === 'QuotaExceededError' ? 2 : 1;
    });
  }

  // Before main: the folder from IndexedDB, or in memory for the visit where the browser refuses it
  // (a private window, an error on open).
  function load() {
    // Every sync goes through the watched one, Emscripten's fsync's too: with Asyncify, fsync waits
    // for IDBFS, which would never answer after an aborted transaction and leave the program hung.
    idbfsSyncfs = IDBFS.syncfs;
    IDBFS.syncfs = function (mount, populate, callback) {
      sync(mount, populate).then(callback);
    };
    FS.mkdirTree(programFolder);
    // Asked, not awaited: without it the browser may evict the folder under pressure, and the game
    // plays the same either way.
    if (typeof navigator !== 'undefined' && navigator.storage && navigator.storage.persist)
      navigator.storage.persist().catch(function () {});
    function inMemory(error) {
      err('varnocle: no storage for the leaderboard in this browser (' + describe(error) +
          '); it is kept for this visit only');
    }
    try {
      FS.mount(IDBFS, {}, programFolder);
    } catch (e) {
      inMemory(e);
      return;
    }
    addRunDependency('varnocle-storage');
    sync(storedMount(programFolder), true).then(function (error) {
      if (error) {
        FS.unmount(programFolder);
        inMemory(error);
      }
      removeRunDependency('varnocle-storage');
    });
  }

  // Resolves with an id once the Web Lock `name` is held, 0 when it is not had within patienceMs (or
  // the page has no Web Locks: an insecure page). The lock holds across the origin's tabs until
  // unlock(id), or until the tab goes away.
  function lock(name, patienceMs) {
    if (typeof navigator === 'undefined' || !navigator.locks)
      return Promise.resolve(0);
    return new Promise(function (resolve) {
      var controller = new AbortController();
      var timer = null;
      var options = { mode: 'exclusive' };
      if (patienceMs > 0) {
        options.signal = controller.signal;
        timer = setTimeout(function () { controller.abort(); }, patienceMs);
      } else {
        options.ifAvailable = true;
      }
      navigator.locks.request(name, options, function (granted) {
        clearTimeout(timer);
        if (!granted) {
          resolve(0);
          return undefined;
        }
        return new Promise(function (release) {
          lastLockId += 1;
          releases[lastLockId] = release;
          resolve(lastLockId);
        });
      }).catch(function () {
        clearTimeout(timer);
        resolve(0);
      });
    });
  }

  function unlock(id) {
    var release = releases[id];
    delete releases[id];
    if (release)
      release();
  }

  return {
    load: load,
    store: function (folder) { return syncFolder(folder, false); },
    reload: function (folder) { return syncFolder(folder, true); },
    lock: lock,
    unlock: unlock,
  };
})();

Module['preRun'] = [].concat(Module['preRun'] || [], [varnocleStorage.load]);
