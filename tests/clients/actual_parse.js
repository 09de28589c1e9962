// Reads QFX files with Actual's own importer (@actual-app/api, the
// "transactions-parse-file" handler the app's import dialog uses) and checks
// that it sees every transaction as written: the same count, amounts and ids
// as the file's STMTTRN elements, and no error.
//
// Usage: node actual_parse.js FILE.qfx ...   (run by `make clients`)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const api = require('@actual-app/api');

function written(file) {
  const text = fs.readFileSync(file, 'latin1');
  const rows = [];
  for (const block of text.split('<STMTTRN>').slice(1)) {
    const amount = /<TRNAMT>([^\r\n<]+)/.exec(block);
    const id = /<FITID>([^\r\n<]+)/.exec(block);
    rows.push({ amount: Number(amount[1]), id: id ? id[1].trim() : '' });
  }
  return rows;
}

(async () => {
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'varnoka-actual-'));
  const lib = await api.init({ dataDir });
  let passed = 0;
  let failed = 0;
  for (const file of process.argv.slice(2)) {
    const want = written(file);
    const got = await lib.send('transactions-parse-file', { filepath: path.resolve(file), options: {} });
    const problems = [];
    if (got.errors && got.errors.length) problems.push('errors: ' + JSON.stringify(got.errors));
    const seen = got.transactions || [];
    if (seen.length !== want.length) problems.push(`saw ${seen.length} transaction(s), ${want.length} written`);
    for (let i = 0; i < Math.min(seen.length, want.length); ++i) {
      if (Math.abs(seen[i].amount - want[i].amount) > 0.001)
        problems.push(`row ${i + 1}: amount ${seen[i].amount}, written ${want[i].amount}`);
      if (seen[i].imported_id !== want[i].id)
        problems.push(`row ${i + 1}: id ${seen[i].imported_id}, written ${want[i].id}`);
    }
    if (problems.length) {
      ++failed;
      console.log(`FAIL ${path.basename(file)}: ${problems.join('; ')}`);
    } else {
      ++passed;
      console.log(`ok   ${path.basename(file)}: ${seen.length} transaction(s)`);
    }
  }
  await api.shutdown();
  fs.rmSync(dataDir, { recursive: true, force: true });
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
})().catch((e) => {
  console.error('actual_parse.js:', e);
  process.exit(1);
});
