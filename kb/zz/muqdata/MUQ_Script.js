// The shell's product script: the image objects of the question table's buttons, normal (O),
// pressed (C) and under the pointer (H), which the buttons' mouse handlers swap in.
(function () {
  ['PgUp2', 'PgDn2', 'Help', 'Go', 'List', 'OK', 'Cancel', 'Goto'].forEach(function (name) {
    ['O', 'C', 'H'].forEach(function (state) {
      var image = new Image(100, 100);
      image.src = 'img/UVRA_' + name + '_' + state + '_m6.jpg';
      window[name + state] = image;
    });
  });
})();
