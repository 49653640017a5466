// The page around the game: loads it (the WebAssembly compiled while it downloads, the packed
// data, the game's script) behind a bar that measures the bytes as they arrive, hands it the
// canvas, the screen's safe area and full screen, tells the player when the progress cannot be
// saved, gives the game up to another tab (one-tab.js), and makes the page work offline (sw.js).
(function () {
  'use strict';
  var cover = document.getElementById('cover');
  var fill = document.getElementById('fill');
  var status = document.getElementById('status');
  var canvas = document.getElementById('canvas');
  var notice = document.getElementById('notice');
  var fullscreen = document.getElementById('fullscreen');
  var safeArea = document.getElementById('safe-area');

  // The page's state, for anyone watching it (tests): loading, playing, or problem.
  document.body.dataset.game = 'loading';
  function problem(text) {
    document.body.dataset.game = 'problem';
    cover.classList.add('problem');
    cover.classList.remove('gone');
    status.textContent = text;
  }

  // The game draws with WebGL 2; without it there is nothing to load.
  if (!document.createElement('canvas').getContext('webgl2')) {
    problem('Gem Isles needs WebGL 2, which this browser does not offer or has turned off. ' +
            'Try a current Chrome, Firefox, Edge or Safari, with hardware acceleration on.');
    return;
  }

  // Each file's name on the server, the bytes it unpacks to and the bytes it travels as (the
  // staged site's; the build folder's own names otherwise).
  var files = JSON.parse(document.getElementById('files').textContent || '{}');
  function fileOf(name) {
    return files[name] || { url: name, size: 0, sent: 0 };
  }

  // The loading bar: each file's share of the bytes that travel, filled as its unpacked bytes
  // arrive (a compressed file's Content-Length counts what travels, not what the page reads).
  var parts = {};
  function showProgress() {
    var done = 0;
    var total = 0;
    Object.keys(parts).forEach(function (name) {
      var part = parts[name];
      if (part.total > 0) {
        done += part.weight * Math.min(1, part.done / part.total);
        total += part.weight;
      }
    });
    if (total > 0) {
      fill.style.width = ((100 * done) / total).toFixed(1) + '%';
    }
  }
  function fetchCounted(name) {
    var file = fileOf(name);
    var part = (parts[name] = { done: 0, total: file.size, weight: file.sent || file.size || 1 });
    return fetch(file.url).then(function (response) {
      if (!response.ok) {
        throw new Error(file.url + ': ' + response.status + ' ' + response.statusText);
      }
      if (!part.total && !response.headers.get('Content-Encoding')) {
        part.total = part.weight = Number(response.headers.get('Content-Length')) || 0;
      }
      if (!response.body) {
        return response;
      }
      var reader = response.body.getReader();
      var counted = new ReadableStream({
        pull: function (controller) {
          return reader.read().then(function (step) {
            if (step.done) {
              part.done = part.total;
              showProgress();
              controller.close();
              return;
            }
            part.done += step.value.length;
            showProgress();
            controller.enqueue(step.value);
          });
        },
      });
      return new Response(counted, { headers: { 'Content-Type': response.headers.get('Content-Type') || '' } });
    });
  }

  // The game's lines on the error stream are its log: only warnings and errors are warnings.
  function logLine(text) {
    var level = /^(?:\x1b\[[0-9;]*m)?\[(\w+)\]/.exec(text);
    var kind = level ? level[1] : 'warning';
    if (kind === 'error' || kind === 'critical') {
      console.error(text);
    } else if (kind === 'warning' || kind === 'warn') {
      console.warn(text);
    } else {
      console.info(text);
    }
  }

  // Why the progress cannot be kept, as the player reads it.
  function explain(reason) {
    if (/Quota/i.test(reason)) {
      return 'the device\'s storage is full';
    }
    if (/Security|denied|not allowed|permission/i.test(reason)) {
      return 'this browser does not let the site keep data (its site data may be blocked, or ' +
             'this is a private window)';
    }
    return 'the browser\'s storage failed (' + reason + ')';
  }
  function onSaveProblem(reason) {
    notice.hidden = !reason;
    notice.textContent = reason
      ? 'Your progress cannot be kept in this browser: ' + explain(reason) +
        '. The game plays on and keeps trying to save.'
      : '';
  }

  // The screen's safe area, in CSS pixels, for the game's layout (the game turns them into the
  // canvas's pixels, which its render scale sets).
  function handSafeArea() {
    var style = getComputedStyle(safeArea);
    var inset = function (side) { return parseFloat(style['padding' + side]) || 0; };
    Module._gemisles_set_safe_area(inset('Top'), inset('Right'), inset('Bottom'), inset('Left'));
  }

  // Full screen, where the browser offers it and the page is not already an installed app's.
  function offerFullScreen() {
    var root = document.documentElement;
    var request = root.requestFullscreen || root.webkitRequestFullscreen;
    var enabled = document.fullscreenEnabled || document.webkitFullscreenEnabled;
    var standalone = window.matchMedia && matchMedia('(display-mode: standalone)').matches;
    if (!request || !enabled || standalone) {
      return;
    }
    fullscreen.hidden = false;
    fullscreen.addEventListener('click', function () {
      if (document.fullscreenElement || document.webkitFullscreenElement) {
        (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      } else {
        var asked = request.call(root, { navigationUI: 'hide' });
        if (asked && asked.catch) asked.catch(function () {});
      }
      canvas.focus();
    });
  }

  // No scrolling, zooming or long-press menus while playing.
  ['touchmove', 'gesturestart', 'dblclick'].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
  });

  var shown = false;
  var stopped = false;
  // Another tab takes the game: stop it here, write out what is left, then let the lock go.
  // While the game is still loading that waits until it has started.
  var handOver = null;
  function stopGame(done) {
    stopped = true;
    Module._gemisles_stop();
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state !== 'closed') {
      audio.suspend();
    }
    Module.savedProgress.close(done);
  }
  // A hidden page gets no animation frames, so the game stands still: its sound, the music's
  // loop among it, waits with it and goes on when the page is shown again.
  document.addEventListener('visibilitychange', function () {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (!audio || audio.state === 'closed' || stopped) {
      return;
    }
    if (document.hidden) {
      audio.suspend();
    } else {
      audio.resume().catch(function () {});
    }
  });
    GemTab.onTaken = function (done) {
    if (shown) {
      stopGame(done);
    } else if (document.body.dataset.game === 'problem') {
      done();
    } else {
      handOver = done;
    }
  };

  function play() {
    var wasm = fetchCounted('index.wasm').then(function (response) {
      if (WebAssembly.compileStreaming && /application\/wasm/.test(response.headers.get('Content-Type'))) {
        return WebAssembly.compileStreaming(response);
      }
      return response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
    });
    var data = fetchCounted('index.data').then(function (response) { return response.arrayBuffer(); });
    var script = fetchCounted('index.js').then(function (response) { return response.text(); });

    window.Module = {
      canvas: canvas,
      printErr: logLine,
      instantiateWasm: function (imports, receive) {
        wasm.then(function (module) {
          return WebAssembly.instantiate(module, imports).then(function (instance) {
            receive(instance, module);
          });
        }).catch(function (error) { problem('The game could not be loaded: ' + error.message); });
        return {};
      },
      // The packed data, already downloaded (the loader would fetch it again otherwise).
      getPreloadedPackage: function () {
        var bytes = packedData;
        packedData = null;
        return bytes;
      },
      onSaveProblem: onSaveProblem,
      onGameShown: function () {
        shown = true;
        document.body.dataset.game = 'playing';
        fill.style.width = '100%';
        cover.classList.add('gone');
        canvas.focus();
        handSafeArea();
        // The probe's padding is the safe area: it changes size whenever the area does.
        if (typeof ResizeObserver === 'function') {
          new ResizeObserver(handSafeArea).observe(safeArea, { box: 'border-box' });
        }
        window.addEventListener('resize', handSafeArea);
        offerFullScreen();
        if (handOver) {
          stopGame(handOver);
          handOver = null;
        } else if ('serviceWorker' in navigator) {
          // Once playing, so that it never competes with the first load.
          navigator.serviceWorker.register('sw.js').catch(function (error) {
            console.info('Gem Isles: no offline copy (' + error.message + ')');
          });
        }
      },
      onGameStopped: function (code) {
        problem('The game stopped (status ' + code + '). Reload the page to play on: ' +
                'your progress up to the last change is kept.');
      },
      onAbort: function () {
        if (!stopped) {
          problem('The game stopped with an error. Reload the page to play on: ' +
                  'your progress up to the last change is kept.');
        }
      },
    };

    // The game's script runs once the data is in, which it unpacks at once.
    var packedData = null;
    Promise.all([data, script]).then(function (loaded) {
      packedData = loaded[0];
      var element = document.createElement('script');
      element.textContent = loaded[1];
      document.body.appendChild(element);
    }).catch(function (error) {
      problem('The game could not be loaded: ' + error.message);
      if (handOver) handOver();
    });
  }

  GemTab.start(play);
})();
