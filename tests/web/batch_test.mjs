// The batch mode of the web core (scripts/web-batch.sh) against the desktop's (`triq --batch`):
//   node batch_test.mjs TRIQ_BINARY WEB_BATCH FIXTURES_DIR DATA_DIR [MORE.batch ...]
// Every *.batch file of FIXTURES_DIR (and the MORE files), every line of its bad-lines.txt (after
// a good line, so that the bad one is line 3) and a few command lines are run by both, each in a
// folder of its own holding FIXTURES_DIR/files as files/ and DATA_DIR as data/, with settings,
// state and runtime folders of its own. Standard output, standard error, the exit status and the
// files left in the folder must be the same, byte for byte. The one difference allowed: an
// `export NAME.png` writes the picture on the desktop and prints EXPORT_MESSAGE on the web.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

const [triq, webBatch, fixtures, dataDir, ...more] = process.argv.slice(2).map((a) => path.resolve(a));
if (!triq || !webBatch || !fixtures || !dataDir) {
    console.error("usage: node batch_test.mjs TRIQ_BINARY WEB_BATCH FIXTURES_DIR DATA_DIR [MORE.batch ...]");
    process.exit(2);
}
const EXPORT_MESSAGE = "message 导出图片在这里不可用：网页版的批处理不绘制棋盘。\n";
const work = fs.mkdtempSync(path.join(os.tmpdir(), "triq-batch-"));

// A folder with the fixtures' files, for one run.
function folder(name) {
    const dir = path.join(work, name);
    fs.mkdirSync(path.join(dir, "run", "runtime"), { recursive: true, mode: 0o700 });
    fs.cpSync(path.join(fixtures, "files"), path.join(dir, "files"), { recursive: true });
    fs.cpSync(dataDir, path.join(dir, "data"), { recursive: true });
    return dir;
}

// Every file under `dir` but the run's own folders, by path, with its bytes.
function files(dir, under = "") {
    const found = {};
    for (const entry of fs.readdirSync(path.join(dir, under), { withFileTypes: true })) {
        const rel = path.join(under, entry.name);
        if (rel === "run") continue;
        if (entry.isDirectory()) Object.assign(found, files(dir, rel));
        else found[rel] = fs.readFileSync(path.join(dir, rel)).toString("hex");
    }
    return found;
}

function run(program, args, input, dir) {
    const env = {
        ...process.env,
        QT_QPA_PLATFORM: "offscreen",
        XDG_CONFIG_HOME: path.join(dir, "run", "config"),
        XDG_STATE_HOME: path.join(dir, "run", "state"),
        XDG_RUNTIME_DIR: path.join(dir, "run", "runtime"),
    };
    const result = spawnSync(program, args, { input, cwd: dir, env, maxBuffer: 1 << 28 });
    assert.equal(result.error, undefined, String(result.error));
    return { status: result.status, out: result.stdout.toString("latin1"), err: result.stderr.toString("latin1") };
}

let count = 0;
const failures = [];
function compare(name, args, input) {
    ++count;
    const desktopDir = folder(`${count}-desktop`);
    const webDir = folder(`${count}-web`);
    const desktop = run(triq, ["--batch", ...args], input, desktopDir);
    const web = run(webBatch, args, input, webDir);
    try {
        // Standard output, as bytes, and the pictures the desktop wrote.
        const exports = [...input.toString("latin1").matchAll(/^\s*export\s+(.*\.png)\s*$/gim)].map((m) => m[1]);
        const latin1Message = Buffer.from(EXPORT_MESSAGE).toString("latin1");
        const webOut = web.out.split(latin1Message).join("");
        assert.equal((web.out.length - webOut.length) / latin1Message.length, exports.length, "export messages");
        const desktopFiles = files(desktopDir);
        for (const picture of exports) {
            assert.ok(desktopFiles[picture], `the desktop wrote ${picture}`);
            delete desktopFiles[picture];
        }
        assert.equal(webOut, desktop.out, "standard output");
        assert.equal(web.err, desktop.err, "standard error");
        assert.equal(web.status, desktop.status, "exit status");
        assert.deepEqual(files(webDir), desktopFiles, "the files left");
        console.log(`ok   ${name}`);
    } catch (e) {
        failures.push(name);
        console.log(`FAIL ${name}\n${e.message}`);
    }
}

const scripts = [
    ...fs.readdirSync(fixtures).filter((n) => n.endsWith(".batch")).sort().map((n) => path.join(fixtures, n)),
    ...more,
];
for (const script of scripts) compare(path.basename(script), [], fs.readFileSync(script));

// Each bad line ends the run with status 2, naming it; nothing after it runs.
const badLines = fs.readFileSync(path.join(fixtures, "bad-lines.txt")).toString("latin1").split("\n").filter((l) => l);
for (const line of badLines) {
    const bytes = Buffer.from(line, "latin1");
    compare(`bad line ${JSON.stringify(line)}`, [], Buffer.concat([Buffer.from("click 4 4\n# fine\n"), bytes, Buffer.from("\ndump\n")]));
}
// Lines of 1 MB are the longest read.
const long = (n) => Buffer.concat([Buffer.from("# "), Buffer.alloc(n - 2, "a"), Buffer.from("\ndump\n")]);
compare("a line of 1 MB", [], long(1024 * 1024));
compare("a line of 1 MB and a byte", [], long(1024 * 1024 + 1));
compare("a line of 1 MB ending in CR LF", [], Buffer.concat([long(1024 * 1024).subarray(0, 1024 * 1024), Buffer.from("\r\ndump\n")]));

// The file on the command line.
const commandLines = [
    [["data/three-moves.tqp"], "dump\n"],
    [["--no-restore", "data/notes.tqp"], "command ID_FORWARD_TO_END\ndump\n"],
    [["--restore"], "dump\n"],
    [["absent.tqp"], "dump\n"],
    [["files/damaged.tqp"], "dump\n"],
    [["files/cut.tqp"], "dump\ncommand ID_FILE_SAVE\n"],
    [["--", "data/captures.tqp"], "dump\n"],
    [["--frobnicate"], "dump\n"],
];
for (const [args, input] of commandLines) compare(`triq --batch ${args.join(" ")}`, args, Buffer.from(input));

fs.rmSync(work, { recursive: true, force: true });
if (failures.length) {
    console.log(`${failures.length} of ${count} batch runs differ: ${failures.join(", ")}`);
    process.exit(1);
}
console.log(`All ${count} batch runs print the same on the web core as on the desktop.`);
