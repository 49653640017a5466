// The game's calls to the page (engine/platform/web/BrowserGame.h), linked with --js-library.
mergeInto(LibraryManager.library, {
  // SDL's audio code calls these from the page's script; nothing else would bring them in.
  gemisles_page_shown__deps: ['$autoResumeAudioContext', '$dynCall'],
  gemisles_page_shown: function () {
    if (Module['onGameShown']) Module['onGameShown']();
  },
  gemisles_page_stopped: function (status) {
    if (Module['onGameStopped']) Module['onGameStopped'](status);
  },
  // A context given back after a loss has none of the extensions the GL layer had switched on.
  gemisles_page_context_restored__deps: ['$GL'],
  gemisles_page_context_restored: function () {
    var context = GL.currentContext;
    if (context) {
      context.initExtensionsDone = false;
      GL.initExtensions(context);
    }
  },

  // Sound may start only after a gesture that the browser counts as one: a touch's end, a
  // pointer's release, a click or a key, not a touch's start. SDL's audio asks for this when it
  // makes its audio context; it listens on every such gesture until the audio runs, since a
  // gesture may come before the browser is ready to let it play, or may not count (a drag).
  $autoResumeAudioContext: function (ctx) {
    var GESTURES = ['touchend', 'pointerup', 'click', 'keydown'];
    function resume() {
      if (ctx.state === 'suspended') {
        ctx.resume().then(settle, function () {});
      } else {
        settle();
      }
    }
    function settle() {
      if (ctx.state === 'running') {
        GESTURES.forEach(function (type) {
          document.removeEventListener(type, resume, true);
        });
      }
    }
    GESTURES.forEach(function (type) {
      document.addEventListener(type, resume, true);
    });
    resume();
  },
});
