// vantrel-fade's terminal formats read back by a real terminal emulator (headless xterm.js):
// every character lands in a cell of its own in the colour --list-colors gives its position
// (24-bit for ansi; xterm's palette number for ansi256 and ansi16), with the effects asked for,
// and the text reads back.
//
//   node check-terminal-formats.mjs path/to/vantrel-fade
import { execFileSync } from 'node:child_process';
import xterm from '@xterm/headless';

const { Terminal } = xterm;
const program = process.argv[2];

// The colours xterm shows for palette numbers 0 to 255, to compare a palette cell with the
// colour vantrel-fade lists.
const xterm16 = ['000000', 'CD0000', '00CD00', 'CDCD00', '0000EE', 'CD00CD', '00CDCD', 'E5E5E5',
                 '7F7F7F', 'FF0000', '00FF00', 'FFFF00', '5C5CFF', 'FF00FF', '00FFFF', 'FFFFFF'];
const levels = [0x00, 0x5F, 0x87, 0xAF, 0xD7, 0xFF];
const hex = (r, g, b) => [r, g, b].map((v) => v.toString(16).padStart(2, '0')).join('').toUpperCase();
function paletteColour(n) {
  if (n < 16) return xterm16[n];
  if (n < 232) {
    const i = n - 16;
    return hex(levels[Math.floor(i / 36)], levels[Math.floor(i / 6) % 6], levels[i % 6]);
  }
  const grey = 8 + 10 * (n - 232);
  return hex(grey, grey, grey);
}

const texts = [
  // (No lone CR: a terminal goes back to the start of the line there and writes over it.)
  'Hello, world! 12,34 caf\u00e9\r\nsecond line e\u0301 \u00fc\u0308ber\n\tthird',
  'one long line '.repeat(6),
];
const segmenter = new Intl.Segmenter('en', { granularity: 'grapheme' });
let passed = 0;
let failed = 0;

for (const format of ['ansi', 'ansi256', 'ansi16']) {
  for (const extra of [[], ['--merge'], ['--per-line', '--space', 'oklab'],
                       ['--bold', '--italic', '--underline', '--strikethrough'],
                       ['--merge', '--skip-whitespace', '--underline']]) {
    const effects = {
      bold: extra.includes('--bold'), italic: extra.includes('--italic'),
      underline: extra.includes('--underline'), strikethrough: extra.includes('--strikethrough'),
    };
    for (const text of texts) {
      const args = ['--format', format, '--colors', 'FF0000,00FF00,0000FF,FFFF00', ...extra];
      const output = execFileSync(program, args, { input: text });
      const listed = execFileSync(program, ['--list-colors', ...args], { input: text })
        .toString().trim().split('\n');
      // An LF goes to the start of the next line, as a terminal's line discipline makes it.
      const term = new Terminal({ cols: 200, rows: 20, allowProposedApi: true,
                                  convertEol: true });
      await new Promise((done) => term.write(output, done));
      const buffer = term.buffer.active;
      const problems = [];
      let x = 0;
      let y = 0;
      let position = 0;
      for (const { segment } of segmenter.segment(text)) {
        // A CR LF is one character to the segmenter but two positions to vantrel-fade.
        const breaks = segment === '\r\n' ? 2 : 1;
        const colour = listed[position];
        position += breaks;
        if (segment === '\r\n' || segment === '\n') { y += 1; x = 0; continue; }
        if (segment === '\t') { x = (Math.floor(x / 8) + 1) * 8; continue; }
        const cell = buffer.getLine(y)?.getCell(x);
        if (!cell) { problems.push(`no cell at ${x},${y} for ${segment}`); break; }
        const shown = cell.isFgRGB() ? cell.getFgColor().toString(16).padStart(6, '0').toUpperCase()
          : cell.isFgPalette() ? paletteColour(cell.getFgColor()) : 'default';
        // A skipped blank has no colour of its own (with --merge it may keep its run's).
        if (cell.getChars() !== segment || (colour !== '-' && shown !== colour)) {
          problems.push(`at ${x},${y}: '${cell.getChars()}' in ${shown}, expected '${segment}' in ${colour}`);
        }
        // Every coloured cell shows every effect asked for, and no other.
        if (colour !== '-') {
          const cellEffects = {
            bold: !!cell.isBold(), italic: !!cell.isItalic(), underline: !!cell.isUnderline(),
            strikethrough: !!cell.isStrikethrough(),
          };
          for (const [name, wanted] of Object.entries(effects)) {
            if (cellEffects[name] !== wanted) problems.push(`at ${x},${y}: ${name} is ${cellEffects[name]}`);
          }
        }
        x += Math.max(1, cell.getWidth());
      }
      if (problems.length > 0) {
        failed += 1;
        console.log(`FAIL ${args.join(' ')}: ${problems.slice(0, 3).join('; ')}`);
      } else {
        passed += 1;
      }
      term.dispose();
    }
  }
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed > 0 ? 1 : 0);
