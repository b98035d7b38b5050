// The button adds the three sides; the page is ready once it listens.
'use strict';
const side = (id) => Number.parseInt(document.getElementById(id).value, 10);
document.getElementById('Button1').addEventListener('click', () => {
  document.getElementById('Label5').textContent = String(side('Edit1') + side('Edit2') + side('Edit3'));
});
document.getElementById('Edit1').focus();
performance.mark('plain-ready');
