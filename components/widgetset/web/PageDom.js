// The page's elements as the widget set reaches them (PageDom.h): each
// element the program makes is known by a number, its handle, and every
// operation on it is one small function that takes the handle, a name and
// a number or a text. Texts cross as the platform's PagePlatform.js has
// them cross (pageText, textToProgram), and this library is written as
// that one says.

mergeInto(LibraryManager.library, {
  // The program's elements by handle and the last handle given, and the
  // focus kept while dialogs have it.
  $pageElements: "{byHandle: new Map(), last: 0, focusBefore: []}",

  $pageElement__deps: ['$pageElements'],
  $pageElement: function(handle) {
    const element = pageElements.byHandle.get(handle);
    if (!element) throw new Error('no element ' + handle + ' on the page');
    return element;
  },

  $pageKeep__deps: ['$pageElements'],
  $pageKeep: function(element) {
    pageElements.byHandle.set(++pageElements.last, element);
    return pageElements.last;
  },

  PageCreate__deps: ['$pageKeep', '$pageText'],
  PageCreate: function(tag, tagLength, svg) {
    const name = pageText(tag, tagLength);
    return pageKeep(svg ? document.createElementNS('http://www.w3.org/2000/svg', name)
                        : document.createElement(name));
  },

  // Takes the element off the page, and forgets it and every element of
  // the program inside it; one that went with its parent is gone already.
  PageDrop__deps: ['$pageElements'],
  PageDrop: function(handle) {
    const element = pageElements.byHandle.get(handle);
    if (!element) return;
    element.remove();
    // (No destructuring: the build's minifier of this emscripten breaks it.)
    for (const entry of pageElements.byHandle) {
      if (element.contains(entry[1])) pageElements.byHandle.delete(entry[0]);
    }
  },

  // A parent by its handle: -1 is the page's main landmark (the body where
  // it has none), -2 its body (PageDom.h).
  $pageParent__deps: ['$pageElement'],
  $pageParent: function(parent) {
    if (parent === -1) return document.querySelector('main') || document.body;
    if (parent === -2) return document.body;
    return pageElement(parent);
  },

  PageAppend__deps: ['$pageElement', '$pageParent'],
  PageAppend: function(parent, child) {
    pageParent(parent).append(pageElement(child));
  },

  // Makes an element whole, in one call: its tag, then `count` fields of
  // five numbers at `fields`, each the part it sets (as PageSet) and its
  // name's and text's bytes and counts; it goes at the end of `parent`.
  // Unless `placement` is 3 (in the flow, where its styles put it), it is
  // placed at the bounds (PagePlace), and with placement 1 or 2 its size,
  // or its height only, then follows its content and font (PageMeasure).
  // Its size goes to `size`; it carries its handle as data-handle.
  //
  // Where the page was served with this element (the site's build writes
  // the main form in), the program adopts it as it is instead, with what
  // the user typed into it and the focus: nothing moves. Where the served
  // element differs from what the program read, the program's wins: it
  // takes the served one's place, with an entry's typed value and the
  // focus, and the debug log says so.
  PageMake__deps: ['$pageKeep', '$pageRecipe', '$pageText', '$pageParent', '$pageServed', '$pageFits',
                   '$pageMakeAnew', '$pageLaidOut', '$pagePlaceAnew'],
  PageMake: function(parent, tag, tagLength, fields, count, left, top, width, height, placement, size) {
    const tagName = pageText(tag, tagLength);
    const recipe = pageRecipe(fields, count);
    const into = pageParent(parent);
    const served = pageServed(into, tagName, recipe);
    const bounds = [left, top, width, height];
    const adopted = served && pageFits(served, recipe, placement, bounds);
    const element = adopted ? served : pageMakeAnew(into, served, tagName, recipe);
    const handle = pageKeep(element);
    element.dataset['handle'] = String(handle);
    const fitted = adopted ? pageLaidOut(element, placement, bounds) : pagePlaceAnew(element, placement, bounds);
    HEAP32[size >> 2] = fitted[0];
    HEAP32[(size >> 2) + 1] = fitted[1];
    return handle;
  },

  // The `count` fields of five numbers at `fields` (PageMake) as
  // [part, name, text].
  $pageRecipe__deps: ['$pageText'],
  $pageRecipe: function(fields, count) {
    const recipe = [];
    for (let field = fields >> 2, end = field + 5 * count; field < end; field += 5) {
      recipe.push([HEAPU32[field], pageText(HEAPU32[field + 1], HEAPU32[field + 2]),
                   pageText(HEAPU32[field + 3], HEAPU32[field + 4])]);
    }
    return recipe;
  },

  // A new element from the recipe, at the end of `into`, or in the place of
  // the served element that differs from it, with that one's typed value,
  // children and focus.
  $pageMakeAnew__deps: ['$pageSetPart'],
  $pageMakeAnew: function(into, served, tagName, recipe) {
    const element = document.createElement(tagName);
    for (const field of recipe) pageSetPart(element, field[0], field[1], field[2]);
    if (!served) {
      into.append(element);
      return element;
    }
    err('The page\'s element ' + served.id + ' differs from the stored form: made anew');
    const focused = document.activeElement === served;
    if (served instanceof HTMLInputElement && served.value !== served.defaultValue) element.value = served.value;
    element.append(...Array.from(served.children));
    served.replaceWith(element);
    if (focused) element.focus();
    return element;
  },

  // A served element's size, [width, height]: as the page's layout made it
  // where it follows the content (placement 1, or its height with 2), else
  // the bounds'.
  $pageLaidOut: function(element, placement, bounds) {
    if (placement != 1 && placement != 2) return [bounds[2], bounds[3]];
    const box = element.getBoundingClientRect();
    return [placement == 1 ? Math.ceil(box.width) : bounds[2], Math.ceil(box.height)];
  },

  // Places a new element as `placement` says and gives its size,
  // [width, height].
  $pagePlaceAnew__deps: ['$pagePlace', '$pageMeasure'],
  $pagePlaceAnew: function(element, placement, bounds) {
    let width = bounds[2];
    let height = bounds[3];
    if (placement == 3) return [width, height];
    pagePlace(element, bounds[0], bounds[1], width, height);
    if (placement == 1 || placement == 2) {
      const measured = pageMeasure(element, placement == 2);
      if (placement == 1) width = measured[0];
      height = measured[1];
      element.style.width = width + 'px';
      element.style.height = height + 'px';
    }
    return [width, height];
  },

  // The element that the page was served with in `parent` for a recipe
  // (fields of [part, name, text]), by its id: one the program has not
  // made or adopted, of the same tag.
  $pageServed: function(parent, tagName, recipe) {
    const id = recipe.find((field) => field[0] == 0 && field[1] == 'id');
    const served = id ? document.getElementById(id[2]) : null;
    if (!served || served.dataset['handle'] || served.parentElement !== parent) return null;
    return served.localName == tagName ? served : null;
  },

  // Whether the served element is the one the recipe makes, placed at
  // `bounds` ([left, top, width, height]) as `placement` says: its
  // properties (an entry's value as it was served, not as typed), its
  // attributes and data-* values, its styles as the stylesheet gives them,
  // and its place and size where the page does not fit them to the fonts.
  // The program's own form waits hidden until it shows; the served one is
  // shown from the start.
  $pageFits: function(served, recipe, placement, bounds) {
    const computed = getComputedStyle(served);
    const fits = (field) => {
      const key = field[1];
      const text = field[2];
      switch (field[0]) {
        case 0: return String(key == 'value' ? served['defaultValue'] : served[key]) === text;
        case 1: return key == 'visibility' || computed[key] === text;
        case 2: return served.getAttribute(key) === text;
        case 3: return served.dataset[key] === text;
      }
      return false;
    };
    if (!recipe.every(fits)) return false;
    if (placement == 3) return true;
    const place = [served.offsetLeft, served.offsetTop, served.offsetWidth, served.offsetHeight];
    const checked = placement == 0 ? 4 : placement == 2 ? 3 : 2;
    return place.slice(0, checked).every((value, at) => value === bounds[at]);
  },

  // Makes each label of `count` pairs of handles at `pairs` the caption of
  // the control after it (a label for it, which lets the pointer through
  // and announces nothing), right before that control; or, where the
  // control's handle is 0, a value again (a live region the pointer can
  // select, for no control).
  PageLinkLabels__deps: ['$pageElement'],
  PageLinkLabels: function(pairs, count) {
    for (let pair = pairs >> 2, end = pair + 2 * count; pair < end; pair += 2) {
      const label = pageElement(HEAP32[pair]);
      const control = HEAP32[pair + 1] ? pageElement(HEAP32[pair + 1]) : null;
      label.style.pointerEvents = control ? 'none' : 'auto';
      if (control) {
        label.htmlFor = control.id;
        label.removeAttribute('aria-live');
        label.removeAttribute('aria-atomic');
        if (label.nextElementSibling !== control) control.before(label);
      } else {
        label.removeAttribute('for');
        label.setAttribute('aria-live', 'polite');
        label.setAttribute('aria-atomic', 'true');
      }
    }
  },

  PageAppendText__deps: ['$pageElement', '$pageText'],
  PageAppendText: function(parent, text, length) {
    pageElement(parent).append(pageText(text, length));
  },

  // Sets one part of an element: 0 a property, 1 a style, 2 an attribute,
  // 3 a data-* value by its name in the dataset.
  $pageSetPart: function(element, part, key, text) {
    switch (part) {
      case 0: element[key] = text; break;
      case 1: element.style[key] = text; break;
      case 2: element.setAttribute(key, text); break;
      case 3: element.dataset[key] = text; break;
    }
  },

  PageSet__deps: ['$pageElement', '$pageText', '$pageSetPart'],
  PageSet: function(handle, part, name, nameLength, value, valueLength) {
    pageSetPart(pageElement(handle), part, pageText(name, nameLength), pageText(value, valueLength));
  },

  // Puts the element exactly there in its parent, in CSS pixels, whatever
  // the stylesheet says: the size includes the border, and nothing flows
  // around it.
  $pagePlace: function(element, left, top, width, height) {
    const style = element.style;
    style.position = 'absolute';
    style.boxSizing = 'border-box';
    style.margin = '0';
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
  },

  PagePlace__deps: ['$pageElement', '$pagePlace'],
  PagePlace: function(handle, left, top, width, height) {
    pagePlace(pageElement(handle), left, top, width, height);
  },

  PageSetNumber__deps: ['$pageElement', '$pageText'],
  PageSetNumber: function(handle, name, nameLength, value) {
    const element = pageElement(handle);
    const key = pageText(name, nameLength);
    element[key] = typeof element[key] == 'boolean' ? value != 0 : value;
  },

  PageSetClass__deps: ['$pageElement', '$pageText'],
  PageSetClass: function(handle, name, nameLength, on) {
    pageElement(handle).classList.toggle(pageText(name, nameLength), on != 0);
  },

  PageGetText__deps: ['$pageElement', '$pageText', '$textToProgram'],
  PageGetText: function(handle, name, nameLength, buffer, capacity) {
    return textToProgram(pageElement(handle)[pageText(name, nameLength)], buffer, capacity);
  },

  PageGetNumber__deps: ['$pageElement', '$pageText'],
  PageGetNumber: function(handle, name, nameLength) {
    return Number(pageElement(handle)[pageText(name, nameLength)]);
  },

  PageCall__deps: ['$pageElement', '$pageText'],
  PageCall: function(handle, method, methodLength) {
    pageElement(handle)[pageText(method, methodLength)]();
  },

  // The element's size as its content and font make it, [width, height]:
  // its given height, and unless `keepWidth` its given width, lifted while
  // it is measured, whether its style or the page's stylesheet gave it.
  $pageMeasure: function(element, keepWidth) {
    const style = element.style;
    const width = style.width;
    const height = style.height;
    if (!keepWidth) style.width = 'auto';
    style.height = 'auto';
    const box = element.getBoundingClientRect();
    style.width = width;
    style.height = height;
    return [Math.ceil(box.width), Math.ceil(box.height)];
  },

  PageMeasure__deps: ['$pageElement', '$pageMeasure'],
  PageMeasure: function(handle, keepWidth, size) {
    const measured = pageMeasure(pageElement(handle), keepWidth);
    HEAP32[size >> 2] = measured[0];
    HEAP32[(size >> 2) + 1] = measured[1];
  },

  PageSetTitle__deps: ['$pageText'],
  PageSetTitle: function(text, length) {
    document.title = pageText(text, length);
  },

  PageHasDocument: function() {
    return typeof document == 'object' && document !== null;
  },

  // What is left of the form the page was served with (the site's build
  // writes it in) that the program has not adopted: it goes when the
  // program shows its own window, or a dialog instead of one, so that no
  // element without the program's listeners stays on the page.
  $pageDropServedForm: function() {
    for (const served of document.querySelectorAll('.form:not([data-handle]), .form[data-handle] > :not([data-handle])')) {
      served.remove();
    }
  },

  // Shows the element, with the focus on `focus` (0 for none), in a task
  // of its own right after the current one: the layout that showing and
  // focusing need then comes after the program's start-up instead of
  // lengthening it, and the page takes input in between. Until then the
  // element stays as it is, and announcements wait (PageAnnounce).
  PageShow__deps: ['$pageElements', '$pageElement', '$pageDropServedForm'],
  PageShow: function(handle, focus) {
    const element = pageElement(handle);
    const target = focus ? pageElement(focus) : null;
    pageElements.showing = new Promise((resolve) => setTimeout(resolve, 0)).then(() => {
      if (!element['isConnected']) return;
      pageDropServedForm();
      element.style.visibility = 'visible';
      // The user may have moved the focus on the served form already.
      const moved = document.activeElement && document.activeElement !== document.body;
      if (target && target['isConnected'] && !moved) target.focus();
    });
  },

  // A modal dialog opens in two steps: the page behind it is made inert,
  // and only after a pause is the dialog shown with the focus on its
  // button. Screen readers then hear the page's controls leave before the
  // dialog comes, and announce the dialog, by its title and description,
  // as the context of its focused button. Shown at once, the page's
  // leaving reaches them after the dialog and moves their reading point
  // into it unannounced, so that only the button is spoken.
  //
  // A dialog that comes as the page loads (a start that fails) waits
  // longer, until a while after the page's load: a screen reader reads a
  // page that has loaded from where the focus is when it gets to it, so a
  // dialog focused before then is read from its button on, without its
  // title and message, and the focus that follows is no news to it.
  $pageModal: "{pause: 300, afterLoad: 1500}",
  $pageModalDelay__deps: ['$pageModal'],
  $pageModalDelay: function(opened) {
    const navigation = performance.getEntriesByType('navigation')[0];
    const loaded = navigation && navigation.loadEventEnd > 0 ? navigation.loadEventEnd : null;
    if (loaded === null) {
      window.addEventListener('load', () => setTimeout(opened, pageModal.afterLoad), {once: true});
    } else {
      setTimeout(opened, Math.max(pageModal.pause, loaded + pageModal.afterLoad - performance.now()));
    }
  },

  PageShowModal__deps: ['$pageElement', '$pageModalDelay', '$pageDropServedForm'],
  PageShowModal: function(handle, focus) {
    const dialog = pageElement(handle);
    const target = pageElement(focus);
    pageDropServedForm();
    const page = document.querySelector('main');
    if (page) page['inert'] = true;
    pageModalDelay(() => {
      if (!dialog['isConnected'] || dialog['open']) return;
      dialog['showModal']();
      target.focus();
    });
  },

  // Closes the dialog if it is open, and gives the page its input back.
  PageCloseModal__deps: ['$pageElements'],
  PageCloseModal: function(handle) {
    const dialog = pageElements.byHandle.get(handle);
    if (dialog && dialog['open']) dialog['close']();
    const page = document.querySelector('main');
    if (page) page['inert'] = false;
  },

  // The page's state for its scripts and tests (data-state on the root)
  // and a mark on its performance timeline, once what is being shown is.
  PageAnnounce__deps: ['$pageElements', '$pageText'],
  PageAnnounce: function(state, stateLength, mark, markLength) {
    const name = pageText(mark, markLength);
    const value = pageText(state, stateLength);
    const announce = () => {
      performance.mark(name);
      document.documentElement.dataset['state'] = value;
    };
    if (pageElements.showing) {
      pageElements.showing.then(announce);
    } else {
      announce();
    }
  },

  // The focus, kept while a dialog has it and given back after.
  PageKeepFocus__deps: ['$pageElements'],
  PageKeepFocus: function() {
    pageElements.focusBefore.push(document.activeElement);
  },

  PageRestoreFocus__deps: ['$pageElements'],
  PageRestoreFocus: function() {
    const element = pageElements.focusBefore.pop();
    if (element && element['isConnected']) element.focus();
  },

  PageCopyToClipboard__deps: ['$pageText'],
  PageCopyToClipboard: function(text, length) {
    // The clipboard may refuse (a page without the focus, say): then
    // nothing is copied.
    const clipboard = navigator['clipboard'];
    if (clipboard) clipboard['writeText'](pageText(text, length)).catch(() => {});
  },
});
