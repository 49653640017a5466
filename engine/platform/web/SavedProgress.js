// The saved progress in the browser: the data directory (/data) is kept in the browser's
// IndexedDB. It is read in before the game starts, and written out whenever the game flushes the
// directory, which the store does after every save (write, rename, flush): a tab closed after that
// loses nothing that was saved. Runs before the game (emscripten's --pre-js).
//
// Module.savedProgress counts the writes done and failed, and tells whether one is under way, for
// the page and its tests.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var DIR = '/data';
  var progress = (Module['savedProgress'] = { written: 0, failed: 0, writing: false });
  FS.mkdir(DIR);
  FS.mount(IDBFS, {}, DIR);
  addRunDependency('saved-progress');
  FS.syncfs(true, function (error) {
    if (error) {
      console.warn('Gem Isles: the saved progress could not be read (' + error + '); starting afresh');
    }
    removeRunDependency('saved-progress');
  });

  // One write at a time; a flush asked for meanwhile writes again once it is done.
  var again = false;
  function write() {
    if (progress.writing) {
      again = true;
      return;
    }
    progress.writing = true;
    FS.syncfs(false, function (error) {
      progress.writing = false;
      if (error) {
        progress.failed++;
        console.warn('Gem Isles: the progress could not be kept in the browser (' + error + ')');
      } else {
        progress.written++;
      }
      if (again) {
        again = false;
        write();
      }
    });
  }
  // A directory's fsync, of a directory in /data, writes the whole directory out.
  MEMFS.ops_table.dir.stream.fsync = function (stream) {
    if (stream.node.mount.mountpoint === DIR) {
      write();
    }
    return 0;
  };
});
