// Starts the program on this page and shows when it has ended.
//
// The page is the program's launcher: the query of its address is the
// program's command line, and its standard outputs reach the browser's
// console only when that asks for the debug log (?debug-log). A page cannot
// close itself, so when the program ends its window goes away and the page
// says so, with the exit code and a button that starts it again.
'use strict';

(() => {
  const root = document.documentElement;
  const debugLog = new URLSearchParams(location.search).has('debug-log');
  const toConsole = (write) => (debugLog ? (text) => write(text) : () => {});

  // A notice in place of the program, with a button that loads the page
  // again; its button takes the focus.
  function showNotice(id, message, state) {
    for (const element of document.querySelectorAll('.form, dialog')) element.remove();
    const notice = document.createElement('section');
    notice.id = id;
    notice.className = 'notice';
    notice.setAttribute('role', 'status');
    const text = document.createElement('p');
    text.textContent = message;
    const restart = document.createElement('button');
    restart.id = 'RestartButton';
    restart.type = 'button';
    restart.textContent = 'Запустити знову';
    restart.addEventListener('click', () => location.reload());
    notice.append(text, restart);
    (document.querySelector('main') ?? document.body).append(notice);
    root.dataset.state = state;
    restart.focus();
  }

  function showEnd(exitCode) {
    root.dataset.exitCode = String(exitCode);
    showNotice('ProgramEnded', `Програма завершила роботу з кодом виходу ${exitCode}.`, 'ended');
  }

  function showFailure(error) {
    if (debugLog) console.error(error);
    if (root.dataset.state == 'ended' || root.dataset.state == 'failed') return;
    showNotice('ProgramFailed', 'Програму не вдалося запустити або вона зупинилася через збій.', 'failed');
  }

  // The runtime ends the program by throwing out of its code; after a wait
  // for the page that throw ends in a rejected promise, which is no error.
  // Anything else that ends that way is a failure of the program.
  window.addEventListener('unhandledrejection', (event) => {
    if (event.reason && event.reason.name == 'ExitStatus') {
      event.preventDefault();
    } else {
      showFailure(event.reason);
    }
  });

  // The debug log names stack frames from the symbol map beside the module
  // ("number:name" lines, other characters than letters and digits as \XX).
  async function functionNames() {
    try {
      const answer = await fetch('triangle.js.symbols');
      if (!answer.ok) return undefined;
      const names = new Map();
      for (const line of (await answer.text()).split('\n')) {
        const colon = line.indexOf(':');
        if (colon < 0) continue;
        const name = line.slice(colon + 1).replace(/\\([0-9a-fA-F]{2})/g,
                                                   (_, code) => String.fromCharCode(parseInt(code, 16)));
        names.set(Number(line.slice(0, colon)), name);
      }
      return names;
    } catch {
      return undefined;
    }
  }

  (debugLog ? functionNames() : Promise.resolve(undefined))
    .then(async (names) => {
      const program = await createTriangle({
        print: toConsole(console.log),
        printErr: toConsole(console.error),
        onExit: showEnd,
        onAbort: showFailure,
        functionNames: names,
        noInitialRun: true,
      });
      // main in a task of its own, not in the one that instantiated the module.
      await new Promise((resolve) => setTimeout(resolve, 0));
      program.callMain([]);
    })
    .catch(showFailure);

  // The service worker keeps the site's files for starts without a network;
  // where the browser offers or allows none, the page works without it.
  if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch(toConsole(console.error));
    });
  }
})();
