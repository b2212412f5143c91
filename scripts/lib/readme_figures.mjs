// The README's figures for the browser version, worked out from a build: the one file's size,
// the WebAssembly's and the served folder's, each with its size compressed (gzip, as a web
// server sends it), in kilobytes of 1000 bytes. scripts/update-readme-figures writes them into
// the README; the browser tests check that it holds them.
import { readFileSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";

// Every file's size and compressed size: the served folder's files, then the one file.
export function measureSizes(site, oneFile) {
  const measure = path => {
    const content = readFileSync(path);
    return { bytes: content.length, gzipped: gzipSync(content).length };
  };
  const files = readdirSync(site).sort().map(name => ({ name, ...measure(join(site, name)) }));
  const folder = files.reduce((sum, file) => ({ bytes: sum.bytes + file.bytes, gzipped: sum.gzipped + file.gzipped }),
                              { bytes: 0, gzipped: 0 });
  return { files, folder, oneFile: measure(oneFile) };
}

const kb = bytes => Math.round(bytes / 1000);

// The README's sentences that carry figures (their blanks may be line breaks), each with the
// figures of a build in the order they stand.
const sentences = [
  ["(the page, the program and its WebAssembly, N KB, N KB compressed)",
   sizes => [sizes.oneFile.bytes, sizes.oneFile.gzipped]],
  ["(the WebAssembly alone N KB, N KB compressed; the whole folder N KB, N KB compressed)",
   sizes => {
     const wasm = sizes.files.find(file => file.name.endsWith(".wasm"));
     return [wasm.bytes, wasm.gzipped, sizes.folder.bytes, sizes.folder.gzipped];
   }],
].map(([text, figures]) => {
  const source = text.replace(/[()]/g, "\\$&").replace(/ /g, "\\s+").replace(/N/g, "\\d+");
  return [new RegExp(source), figures];
});

// The README with the figures of `sizes`; throws when a sentence that carries them is missing.
export function withFigures(readme, sizes) {
  let text = readme;
  for (const [pattern, figures] of sentences) {
    if (!pattern.test(text)) throw new Error(`the README has no sentence matching ${pattern}`);
    const numbers = figures(sizes).map(kb);
    text = text.replace(pattern, match => match.replace(/\d+/g, () => String(numbers.shift())));
  }
  return text;
}
