// The page's events as the widget set takes them (PageEvents.h): the
// listeners that post each event through the program's one exported entry,
// PostPageEvent, and the program's one wait for them. Written as
// PagePlatform.js says.

mergeInto(LibraryManager.library, {
  // The resolver of the program's wait while it waits, and the listeners
  // installed, by their owner's address, so that they can be removed.
  $pageEvents: "{waiter: null, listeners: new Map()}",

  // The program's one wait: it suspends until WakeWaiter resolves it, in a
  // task of the page's after the one that posted the event. Its name is the
  // only import that Asyncify is told may suspend (CMakeLists.txt).
  SuspendUntilPageEvent__deps: ['$pageEvents'],
  SuspendUntilPageEvent: function() {
    return Asyncify.handleAsync(() => new Promise((resolve) => { pageEvents.waiter = resolve; }));
  },

  WakeWaiter__deps: ['$pageEvents'],
  WakeWaiter: function() {
    const wake = pageEvents.waiter;
    pageEvents.waiter = null;
    if (wake) wake();
  },

  // The page's listeners for `owner`, capturing at the document, before
  // the elements' own handling. A key event reaches the program only for a
  // key that its element named in data-own-keys, and then the browser's
  // own handling of it is cancelled. A press on an element marked
  // data-keeps-focus (a form's background) leaves the focus where it is, as
  // on a desktop window. The event kinds and flags come from PageEvents.h
  // as arguments; the kinds are looked up by the event's type, so their
  // names are strings.
  InstallPageListeners__deps: ['$pageEvents'],
  InstallPageListeners: function(owner, click, keyDown, keyUp, focusIn, focusOut, pointerDown, pointerUp, close,
                                 shift, control, alt, meta, repeat) {
    const kinds = {'click': click, 'keydown': keyDown, 'keyup': keyUp, 'focusin': focusIn, 'focusout': focusOut,
                   'pointerdown': pointerDown, 'pointerup': pointerUp, 'close': close};
    const elementOf = (node) => (node instanceof Element ? node.closest('[data-handle]') : null);
    const post = (type, element, event, key, button) => {
      const flags = (event.shiftKey ? shift : 0) | (event.ctrlKey ? control : 0) | (event.altKey ? alt : 0) |
                    (event.metaKey ? meta : 0) | (event['repeat'] ? repeat : 0);
      _PostPageEvent(owner, kinds[type], Number(element.dataset['handle']), key, button, flags);
    };
    const listeners = [];
    const listen = (type, listener) => {
      document.addEventListener(type, listener, true);
      listeners.push([type, listener]);
    };
    const onKey = (event) => {
      const element = elementOf(event.target);
      if (!element || !(element.dataset['ownKeys'] || '').split(' ').includes(String(event.keyCode))) return;
      event.preventDefault();
      post(event.type, element, event, event.keyCode, 0);
    };
    listen('keydown', onKey);
    listen('keyup', onKey);
    for (const type of ['click', 'focusin', 'focusout', 'close']) {
      listen(type, (event) => {
        const element = elementOf(event.target);
        if (element) post(type, element, event, 0, event.button || 0);
      });
    }
    listen('mousedown', (event) => {
      if (event.target instanceof Element && 'keepsFocus' in event.target.dataset) event.preventDefault();
    });
    let pressed = null;
    listen('pointerdown', (event) => {
      if (!event['isPrimary']) return;
      pressed = elementOf(event.target);
      if (pressed) post('pointerdown', pressed, event, 0, event.button);
    });
    const release = (event) => {
      if (!event['isPrimary'] || !pressed) return;
      const element = pressed;
      pressed = null;
      if (element['isConnected']) post('pointerup', element, event, 0, event.type == 'pointerup' ? event.button : -1);
    };
    listen('pointerup', release);
    listen('pointercancel', release);
    pageEvents.listeners.set(owner, listeners);
  },

  RemovePageListeners__deps: ['$pageEvents'],
  RemovePageListeners: function(owner) {
    const listeners = pageEvents.listeners.get(owner);
    if (!listeners) return;
    for (const listener of listeners) document.removeEventListener(listener[0], listener[1], true);
    pageEvents.listeners.delete(owner);
  },
});
