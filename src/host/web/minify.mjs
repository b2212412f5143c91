// Makes a script smaller for the page: terser takes out the blanks and comments and shortens
// the names that are local to a function. The names of the script's top level are kept, since
// the page's parts, its markup (onerror="...") and the tests call each other by them.
//   NODE_PATH=/usr/share/nodejs node minify.mjs IN.js OUT.js
// terser is Debian's node-terser, found (with what it uses) through NODE_PATH.
import { readFileSync, renameSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";

const [input, output] = process.argv.slice(2);
const { minify } = createRequire(import.meta.url)("terser");
const result = await minify(readFileSync(input, "utf8"), {
  ecma: 2020,
  compress: { passes: 2 },
  mangle: true,
  format: { comments: false },
});
writeFileSync(output + ".part", result.code);
renameSync(output + ".part", output);
