// The question pages' own script: it reads the answers of the page's controls and sends
// them with the request a button asks for, in the form the service reads:
//   GOPATH + command + session id [+ target] + "|Page=" + page code + "|Quest=" + first question + "|"
//   + "|nn:" + answer ["|nnIk:" + the answer of the question's field item k] ... + "TableData=" + cells + "CS=" + scroll + "RS=" + product
// A typed "%" travels as "[PCT]", "|" as "[PIPE]", a blank as "%20".

// The page's navigation requests; the page sets CLIENTENDID after this script is read.
(function () {
  var codes = { FPQ: 'PQ', FNQ: 'NQ', FTP: 'TP', FEN: 'EN', FF2: 'F2', FF3: 'F3', FF4: 'F4', FF5: 'F5' };
  Object.keys(codes).forEach(function (name) {
    Object.defineProperty(window, name, { get: function () { return codes[name] + CLIENTENDID; } });
  });
})();

// Image objects of the question table's and the pop-ups' buttons: normal (O), pointer over
// (H) and pressed (C). The product script of the page loads them again with the navigation
// column's; these serve the pages that come without it.
(function () {
  var suffix = 'm6';
  ['Help', 'Go', 'List', 'OK', 'Cancel', 'Goto', 'PgUp2', 'PgDn2']
    .forEach(function (name) {
      ['O', 'H', 'C'].forEach(function (state) {
        var image = new Image();
        image.src = 'img/uvra_' + name.toLowerCase() + '_' + state.toLowerCase() + '_' + suffix + '.jpg';
        window[name + state] = image;
      });
    });
})();

function encodeAnswer(text) {
  return String(text).replace(/%/g, '[PCT]').replace(/\|/g, '[PIPE]').replace(/ /g, '%20').replace(/#/g, '%23');
}

function two(n) { return (n < 10 ? '0' : '') + n; }

// The answer of the page's place nn, or null when the place has none to send.
function answerOf(nn) {
  var state = String(window['QT' + nn] || '0');
  var na = document.getElementsByName('Q' + nn + 'NA')[0];
  if (state.charAt(0) === '1') {
    var radios = document.getElementsByName('Q' + nn);
    for (var i = 0; i < radios.length; i++) if (radios[i].checked) return radios[i].value;
    return null;
  }
  if (state.charAt(0) === '2' || state.charAt(0) === '3') {
    if (na && na.checked) return '';
    var field = document.getElementsByName('Q' + nn + 'I')[0];
    return field ? field.value : null;
  }
  return null;
}

// The further fields of place nn that keep answers of their own (named "Q" nn "I" and
// their item number, such as the town and postcode of an address).
function ownFields(nn) {
  var fields = [];
  var all = document.querySelectorAll('[name^="Q' + nn + 'I"]');
  for (var i = 0; i < all.length; i++) {
    var item = all[i].name.substring(nn.length + 2);
    if (/^[0-9]+$/.test(item)) fields.push(all[i]);
  }
  return fields;
}

function answersText() {
  var text = '';
  for (var n = 1; n <= 30; n++) {
    var nn = two(n);
    var answer = answerOf(nn);
    if (answer === null) continue;
    text += '|' + nn + ':' + encodeAnswer(answer);
    var na = document.getElementsByName('Q' + nn + 'NA')[0];
    ownFields(nn).forEach(function (field) {
      text += '|' + field.name.substring(1) + ':' + encodeAnswer(na && na.checked ? '' : field.value);
    });
  }
  return text;
}

// The code of the questions the page shows ("|Page=" code), which the service checks
// against the page it holds the session at; pages that declare none send none.
function pageCode() { return typeof CPage === 'undefined' ? '' : '|Page=' + CPage; }

// Sends the request `code` (command, session id and target) with the page's answers.
function SendPackage(code, extra) {
  if (MsgSent) return false;
  MsgSent = 1;
  var command = String(code).substring(0, 2);
  // The dispatcher cuts the last 14 characters of these targets.
  if (command === 'PW' || command === 'JT') code += CLIENTENDID;
  var table = typeof TableSet === 'function' ? TableSet() : 'TableData=';
  var scroll = Math.round(window.pageYOffset || 0);
  var address = GOPATH + code + pageCode() + '|Quest=' + CQuest + '|' + (extra || answersText()) + table + 'CS=' +
    scroll + RequesterService;
  self.location.replace(address);
  return false;
}

// The page's answers for a pop-up's address: a pop-up request stores them as a page
// request does.
function PassBack() {
  var table = typeof TableSet === 'function' ? TableSet() : 'TableData=';
  return pageCode() + '|Quest=' + CQuest + '|' + answersText() + table + 'CS=0' + RequesterService;
}

function UNA() { return true; }
function OFB() { OFBMode = 1; return true; }
function killshift() { return true; }
function KeyHandler(e, format) { return true; }
function KeyUpHandler(e) { return true; }
function uppercase(e) {
  var field = e && e.target ? e.target : e;
  if (field && typeof field.value === 'string') field.value = field.value.toUpperCase();
  return true;
}
function CL_onclick() { return SendPackage('CL' + CLIENTENDID); }

// The N/A box of place nn clears its answer (NAS); an answer clears the N/A box (NAT).
(function () {
  for (var n = 1; n <= 30; n++) {
    (function (nn) {
      window['Q' + nn + 'NAS'] = function () {
        var na = document.getElementsByName('Q' + nn + 'NA')[0];
        if (!na || !na.checked) return true;
        var field = document.getElementsByName('Q' + nn + 'I')[0];
        if (field) field.value = '';
        ownFields(nn).forEach(function (other) { other.value = ''; });
        var radios = document.getElementsByName('Q' + nn);
        for (var i = 0; i < radios.length; i++) radios[i].checked = false;
        return true;
      };
      window['Q' + nn + 'NAT'] = function () {
        var na = document.getElementsByName('Q' + nn + 'NA')[0];
        if (na) na.checked = false;
        return true;
      };
    })(two(n));
  }
})();

// A grid's column totals follow its cells as the client types, and show the stored values'
// totals when the page opens: every text cell of a grid (named "I" and six digits) calls the
// page's TotColHandler.
window.addEventListener('load', function () {
  if (typeof TotColHandler !== 'function') return;
  var cells = document.querySelectorAll('input[name^="I"]');
  for (var i = 0; i < cells.length; i++)
    if (/^I[0-9]{6}$/.test(cells[i].name)) cells[i].addEventListener('input', function () { TotColHandler(); });
  TotColHandler();
});
