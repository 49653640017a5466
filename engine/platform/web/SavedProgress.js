// The saved progress in the browser: the data directory (/data) is kept in the browser's
// IndexedDB. It is read in before the game starts, and written out whenever the game flushes the
// directory, which the store does after every save (write, rename, flush): a tab closed after that
// loses nothing that was saved. Runs before the game (emscripten's --pre-js).
//
// A write never fails silently. A connection the browser closed (the site's data cleared, the
// database deleted) is dropped and opened again, and the write is tried once more at once; when
// that fails too, the page hears why (Module.onSaveProblem(reason)) and the write is tried again
// in the background until one lands, which the page hears as Module.onSaveProblem(null). After
// the first write that lands the browser is asked to keep the site's storage.
//
// Module.savedProgress counts the writes done and failed, tells whether one is under way and
// why the last failed (`problem`, null while writes land), for the page and its tests; its
// close(done) writes what is left, stops all later writes and then calls done (another tab
// takes over the game).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var DIR = '/data';
  // A write the browser has not answered after this long counts as failed.
  var WRITE_TIMEOUT_MS = 15000;
  // The waits before the background tries, the last repeated.
  var RETRY_MS = [1000, 3000, 10000];
  var progress = (Module['savedProgress'] = {
    written: 0, failed: 0, writing: false, problem: null, close: close,
  });
  var closed = false;
  var again = false;
  var retries = 0;
  var retryTimer = 0;
  var persistAsked = false;
  var whenClosed = null;

  // The open connection, kept by IDBFS under the mount point; a closed one is forgotten so that
  // the next write opens a new one. IDBFS's own opener loses the browser's reason on a failed
  // open and never hears of a closed connection: this one does both.
  function forget(db) {
    if (IDBFS.dbs[DIR] === db) {
      delete IDBFS.dbs[DIR];
    }
  }
  function drop() {
    var db = IDBFS.dbs[DIR];
    if (db) {
      forget(db);
      try {
        db.close();
      } catch (e) {
        // closed already
      }
    }
  }
  IDBFS.getDB = function (name, callback) {
    var db = IDBFS.dbs[name];
    if (db) {
      return callback(null, db);
    }
    var request;
    try {
      request = IDBFS.indexedDB().open(name, IDBFS.DB_VERSION);
    } catch (e) {
      return callback(e);
    }
    request.onupgradeneeded = function (e) {
      var store = e.target.result.objectStoreNames.contains(IDBFS.DB_STORE_NAME)
        ? e.target.transaction.objectStore(IDBFS.DB_STORE_NAME)
        : e.target.result.createObjectStore(IDBFS.DB_STORE_NAME);
      if (!store.indexNames.contains('timestamp')) {
        store.createIndex('timestamp', 'timestamp', { unique: false });
      }
    };
    request.onsuccess = function () {
      var opened = request.result;
      // Another party deletes or upgrades the database: let it, and open anew next time.
      opened.onversionchange = function () {
        opened.close();
        forget(opened);
      };
      opened.onclose = function () { forget(opened); };
      IDBFS.dbs[name] = opened;
      callback(null, opened);
    };
    request.onerror = function (e) {
      e.preventDefault();
      callback(request.error || new Error('the browser refused to open its storage'));
    };
    request.onblocked = function () {
      callback(new Error('another tab holds the storage open'));
    };
  };

  // One pass of IDBFS's sync to or from IndexedDB, which answers exactly once: with the
  // browser's error, or one of its own when the browser does not answer in time.
  function sync(populate, callback) {
    var answered = false;
    function answer(error) {
      if (!answered) {
        answered = true;
        clearTimeout(timer);
        callback(error);
      }
    }
    var timer = setTimeout(function () {
      answer(new Error('the browser did not answer within ' + WRITE_TIMEOUT_MS / 1000 + ' s'));
    }, WRITE_TIMEOUT_MS);
    try {
      FS.syncfs(populate, function (error) { answer(error || null); });
    } catch (e) {
      answer(e);
    }
  }

  function reasonOf(error) {
    var text = error && (error.name ? error.name + ': ' : '') + (error.message || String(error));
    return text || 'the browser refused to write';
  }

  FS.mkdir(DIR);
  FS.mount(IDBFS, {}, DIR);
  addRunDependency('saved-progress');
  sync(true, function (error) {
    if (error) {
      console.warn('Gem Isles: the saved progress could not be read (' + reasonOf(error) +
                   '); starting afresh');
      drop();
    }
    removeRunDependency('saved-progress');
  });

  function landed() {
    progress.written++;
    retries = 0;
    if (progress.problem !== null) {
      progress.problem = null;
      if (Module['onSaveProblem']) Module['onSaveProblem'](null);
    }
    if (!persistAsked && navigator.storage && navigator.storage.persist) {
      persistAsked = true;
      navigator.storage.persist().then(function (granted) {
        progress.persistent = granted;
      }, function () {});
    }
  }

  function failed(error) {
    progress.failed++;
    var reason = reasonOf(error);
    console.warn('Gem Isles: the progress could not be kept in the browser (' + reason + ')');
    if (progress.problem !== reason) {
      progress.problem = reason;
      if (Module['onSaveProblem']) Module['onSaveProblem'](reason);
    }
    if (!closed && !whenClosed && !retryTimer) {
      var wait = RETRY_MS[Math.min(retries, RETRY_MS.length - 1)];
      retries++;
      retryTimer = setTimeout(function () {
        retryTimer = 0;
        write();
      }, wait);
    }
  }

  // One write at a time; a flush asked for meanwhile writes again once it is done. A failed
  // write drops the connection and is tried once more at once, on a new one.
  function write() {
    if (progress.writing) {
      again = true;
      return;
    }
    progress.writing = true;
    var finish = function (error) {
      progress.writing = false;
      if (error) {
        failed(error);
      } else {
        landed();
      }
      if (again) {
        again = false;
        write();
      } else if (whenClosed) {
        var done = whenClosed;
        whenClosed = null;
        closed = true;
        done();
      }
    };
    sync(false, function (error) {
      if (!error) {
        return finish(null);
      }
      drop();
      sync(false, finish);
    });
  }

  function close(done) {
    clearTimeout(retryTimer);
    retryTimer = 0;
    if (closed) {
      return done();
    }
    whenClosed = done;
    write();
  }

  // A directory's fsync, of a directory in /data, writes the whole directory out.
  MEMFS.ops_table.dir.stream.fsync = function (stream) {
    if (stream.node.mount.mountpoint === DIR && !closed && !whenClosed) {
      write();
    }
    return 0;
  };
});
