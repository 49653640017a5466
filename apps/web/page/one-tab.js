// One tab plays: only the tab holding the page's lock loads the game and writes its progress.
// Another tab of the page shows "Gem Isles is open in another tab" with "Play here", which asks
// the playing tab to save, stop and show the same; the asking tab then takes the lock and loads
// the game with the progress just saved.
//
// The lock is a Web Lock where the browser has them (it goes with its tab, however the tab ends);
// elsewhere (an older browser, a page not served over a secure connection) a claim in the
// site's local storage that the holder renews every second and that counts as gone once it is a
// few seconds old. The tabs speak over a BroadcastChannel, or through local storage's events.
//
//   GemTab.start(play)    calls play() once this tab holds the lock
//   GemTab.onTaken        (done) => ...: another tab takes over; stop the game, then call done()
(function () {
  'use strict';
  var NAME = 'gemisles-play';
  var TAKE_KEY = 'gemisles-take';
  // Where the page keeps, across its own reload, that the player asked to play here.
  var RELOADED_KEY = 'gemisles-play-here';
  var HEARTBEAT_MS = 1000;
  var STALE_MS = 3500;
  var id = Date.now().toString(36) + Math.random().toString(36).slice(2);
  var elsewhere = document.getElementById('elsewhere');
  var playHere = document.getElementById('play-here');

  var api = (window.GemTab = { start: start, onTaken: null, held: false, mode: '' });
  var play = null;
  var started = false;
  var releaseHeld = null;

  function storage(kind) {
    try {
      var s = window[kind];
      s.getItem(NAME);
      return s;
    } catch (e) {
      return null;  // the site's storage is blocked
    }
  }
  var local = storage('localStorage');

  // Messages between the tabs: { take: id } asks the playing tab to give the game up.
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(NAME) : null;
  function send(message) {
    if (channel) {
      channel.postMessage(message);
    } else if (local) {
      local.setItem(TAKE_KEY, JSON.stringify(message) + ' ' + Date.now());
    }
  }
  function heard(message) {
    if (message && message.take && message.take !== id && api.held) {
      giveUp();
    }
  }
  if (channel) {
    channel.onmessage = function (e) { heard(e.data); };
  } else {
    window.addEventListener('storage', function (e) {
      if (e.key === TAKE_KEY && e.newValue) {
        try {
          heard(JSON.parse(e.newValue.slice(0, e.newValue.lastIndexOf(' '))));
        } catch (error) {
          // not one of ours
        }
      }
    });
  }

  // The lock: granted() once held, refused() when another tab has it (asked without waiting).
  function lock(wait, granted, refused) {
    if (navigator.locks && navigator.locks.request && api.mode !== 'local-storage') {
      api.mode = 'web-locks';
      navigator.locks.request(NAME, wait ? {} : { ifAvailable: true }, function (held) {
        if (!held) {
          refused();
          return undefined;
        }
        return new Promise(function (release) {
          releaseHeld = release;
          granted();
        });
      }).catch(function () {
        // Refused outright (the site's storage is blocked): the same as no Web Locks.
        api.mode = 'local-storage';
        lock(wait, granted, refused);
      });
    } else if (local) {
      api.mode = 'local-storage';
      claim(wait, granted, refused);
    } else {
      // Nothing to hold a lock with (and nothing to save into): this tab plays.
      api.mode = 'none';
      releaseHeld = function () {};
      granted();
    }
  }

  function claimant() {
    var value = local.getItem(NAME) || '';
    var at = Number(value.split(' ')[1]) || 0;
    return value && Date.now() - at < STALE_MS ? value.split(' ')[0] : '';
  }
  function claim(wait, granted, refused) {
    var other = claimant();
    if (other && other !== id) {
      if (wait) {
        setTimeout(function () { claim(wait, granted, refused); }, 250);
      } else {
        refused();
      }
      return;
    }
    local.setItem(NAME, id + ' ' + Date.now());
    // Two tabs that claimed at once: the later write stands, the other tab tries again.
    setTimeout(function () {
      if (claimant() !== id) {
        claim(wait, granted, refused);
        return;
      }
      var beat = setInterval(function () {
        if (claimant() && claimant() !== id) {
          giveUp();  // taken while this tab slept (its timers held back)
        } else {
          local.setItem(NAME, id + ' ' + Date.now());
        }
      }, HEARTBEAT_MS);
      var leave = function () {
        if (claimant() === id) {
          local.removeItem(NAME);
        }
      };
      window.addEventListener('pagehide', leave);
      releaseHeld = function () {
        clearInterval(beat);
        window.removeEventListener('pagehide', leave);
        leave();
      };
      granted();
    }, 60);
  }

  function showElsewhere(shown) {
    elsewhere.hidden = !shown;
    document.body.dataset.tab = shown ? 'elsewhere' : 'playing';
  }

  function begin() {
    api.held = true;
    showElsewhere(false);
    if (!started) {
      started = true;
      play();
    }
  }

  // Another tab takes the game: this one stops it (which saves), lets the lock go and says so.
  function giveUp() {
    api.held = false;
    var done = function () {
      if (releaseHeld) {
        releaseHeld();
        releaseHeld = null;
      }
      showElsewhere(true);
    };
    if (api.onTaken) {
      api.onTaken(done);
    } else {
      done();
    }
  }

  function takeOver() {
    playHere.disabled = true;
    send({ take: id });
    lock(true, function () {
      playHere.disabled = false;
      begin();
    }, function () {});
  }

  playHere.addEventListener('click', function () {
    if (started) {
      // The game that stopped here is behind the progress saved since: it starts anew.
      var session = storage('sessionStorage');
      if (session) {
        session.setItem(RELOADED_KEY, '1');
      }
      location.reload();
    } else {
      takeOver();
    }
  });

  function start(playGame) {
    play = playGame;
    var session = storage('sessionStorage');
    if (session && session.getItem(RELOADED_KEY)) {
      session.removeItem(RELOADED_KEY);
      takeOver();
      return;
    }
    lock(false, begin, function () { showElsewhere(true); });
  }
})();
