// The desktop's batch mode on the web build of the game core, run by node:
//   node web/batch.mjs [--restore|--no-restore] [FILE] < COMMANDS
// reads the commands of `triq --batch` on standard input and prints what it prints, with the
// same exit statuses: the interpreter and the document are the desktop's own code compiled to
// WebAssembly (web/batchcore.cpp). `export` answers that pictures are not drawn here. Paths are
// relative to the working directory. No recovery files are kept, so --restore finds nothing and
// --no-restore has nothing to remove; the recent files start empty.
// The core is build-web/batch/triq-batch.js, or the file TRIQ_BATCH_CORE names;
// scripts/web-batch.sh builds it and runs this.
import crypto from "node:crypto";
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const corePath = process.env.TRIQ_BATCH_CORE ?? path.join(here, "..", "build-web", "batch", "triq-batch.js");

// The arguments of `triq --batch`.
let file = "";
let files = 0;
let options = true;
for (const arg of process.argv.slice(2)) {
    if (options && arg === "--") options = false;
    else if (options && (arg === "--restore" || arg === "--no-restore")) continue;
    else if (options && arg.startsWith("-") && arg !== "-") {
        process.stderr.write(`triq: 未知的选项：${arg}（triq --help 列出全部选项）\n`);
        process.exit(2);
    } else {
        file = arg;
        ++files;
    }
}
if (files > 1) {
    process.stderr.write("triq: 只能打开一个棋谱文件\n");
    process.exit(2);
}

const createCore = createRequire(import.meta.url)(corePath);

// The bytes' stamp: which file, its size and a hash of its bytes.
function stampOf(file, bytes) {
    const s = fs.statSync(file);
    const hash = crypto.createHash("sha256").update(bytes ?? fs.readFileSync(file)).digest("hex");
    return `${s.dev}:${s.ino}:${s.size}:${hash}`;
}

// A name in the module's memory, taken with malloc.
function newText(M, text) {
    const size = M.lengthBytesUTF8(text) + 1;
    const pointer = M._malloc(size);
    M.stringToUTF8(text, pointer, size);
    return pointer;
}

// Writes `data` as the file: straight into a character device, refused for any other target
// that is not a regular file, else through a new file in the same folder renamed over it once
// complete (in place when the folder takes no new file but the file may be written). Links are
// followed.
function writeSafely(target, data) {
    let real = target;
    try {
        real = fs.realpathSync(target);
    } catch {
        // a new file
    }
    let stat = null;
    try {
        stat = fs.statSync(real);
    } catch {
        stat = null;
    }
    if (stat && stat.isCharacterDevice()) {
        fs.writeFileSync(real, data);
        return;
    }
    if (stat && !stat.isFile()) throw new Error("not a regular file");
    const temporary = path.join(path.dirname(real), `.${path.basename(real)}.${process.pid}.tmp`);
    let fd;
    try {
        fd = fs.openSync(temporary, "wx", stat ? stat.mode & 0o777 : 0o666);
    } catch (e) {
        if (!stat || e.code !== "EACCES") throw e;
        fs.writeFileSync(real, data);
        return;
    }
    try {
        fs.writeSync(fd, data);
        fs.fsyncSync(fd);
        fs.closeSync(fd);
        fd = undefined;
        fs.renameSync(temporary, real);
    } catch (e) {
        if (fd !== undefined) fs.closeSync(fd);
        fs.rmSync(temporary, { force: true });
        throw e;
    }
}

const pause = new Int32Array(new SharedArrayBuffer(4));
const M = await createCore({
    // Handed over read: the module would fetch it, which node does not do for files.
    wasmBinary: fs.readFileSync(path.join(path.dirname(corePath), "triq-batch.wasm")),
    files: {
        read(name, dataOut, sizeOut) {
            let bytes;
            try {
                if (!fs.statSync(name).isFile()) return -1;
                bytes = fs.readFileSync(name);
            } catch {
                return -1;
            }
            const data = M._malloc(Math.max(1, bytes.length));
            if (!data) return -1;
            M.HEAPU8.set(bytes, data);
            M.HEAP32[dataOut >> 2] = data;
            M.HEAPF64[sizeOut >> 3] = bytes.length;
            return 0;
        },
        write(name, data, size) {
            try {
                writeSafely(name, Buffer.from(M.HEAPU8.subarray(data, data + size)));
                return 0;
            } catch {
                return -1;
            }
        },
        stamp(name) {
            try {
                return newText(M, fs.statSync(name).isFile() ? stampOf(name) : "");
            } catch {
                return newText(M, "");
            }
        },
        absolute: (name) => newText(M, path.resolve(name)),
        input(data, size) {
            for (;;) {
                try {
                    return fs.readSync(0, M.HEAPU8, data, size, null);
                } catch (e) {
                    if (e.code === "EAGAIN") {
                        // A terminal or pipe set not to block: nothing yet.
                        Atomics.wait(pause, 0, 0, 10);
                        continue;
                    }
                    if (e.code === "EOF") return 0;
                    throw e;
                }
            }
        },
        print(stream, data, size) {
            const bytes = M.HEAPU8.subarray(data, data + size);
            for (let done = 0; done < bytes.length; ) done += fs.writeSync(stream, bytes, done);
        },
    },
});

const name = newText(M, file);
const status = M._triq_batch(name);
process.exit(status);
