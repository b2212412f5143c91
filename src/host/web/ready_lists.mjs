// Writes the ready word lists (data/lists/*.quillabee) as a part of the page's script, for the
// teacher's "Start from a list": each list's title, its source and licence (its comments say
// them), and its lines without the other comments, which the program's own list reader reads
// when the list is chosen.
//   node ready_lists.mjs OUTPUT LIST...
import { readFileSync, writeFileSync } from "node:fs";
import { basename } from "node:path";

const [output, ...files] = process.argv.slice(2);
// A comment that begins "# Name:" and the lines "#   ..." that go on with it, as one line.
function comment(lines, name) {
  const at = lines.findIndex(line => line.startsWith(`# ${name}:`));
  if (at < 0) return "";
  const parts = [lines[at].slice(2)];
  for (let k = at + 1; k < lines.length && /^#\s{2,}/.test(lines[k]); ++k) parts.push(lines[k].slice(1).trim());
  return parts.join(" ");
}
const lists = files.sort().map(file => {
  const lines = readFileSync(file, "utf8").split(/\r\n|\r|\n/);
  const title = /^# Quillabee word list: (.*)$/.exec(lines[0] ?? "")?.[1] ?? basename(file, ".quillabee");
  return {
    title,
    source: comment(lines, "Source"),
    licence: comment(lines, "Licence"),
    text: lines.filter(line => !line.startsWith("#")).join("\n"),
  };
});
writeFileSync(output, "// The ready word lists, made from data/lists when the page is built.\n" +
                      `const readyLists = ${JSON.stringify(lists)};\n`);
