// The open record kept in the browser's own storage (IndexedDB) as it changes, so that a page
// closed, reloaded or crashed loses nothing: one entry for each page that has unsaved changes,
// the record's .tqp bytes with its name and position. Each page holds a lock named after its
// entry while it lives (Web Locks); an entry whose lock is free was left by a page that is gone,
// and is offered back on the next visit. As the page goes, a small record is left in
// localStorage too, which is written at once. A full quota or storage that is not there (private
// modes) is reported once; editing goes on.
const DATABASE = "triq-editor";
const RECORDS = "records";
const lockName = (id) => `triq-record:${id}`;
// A page that goes away may not finish its last write to IndexedDB: it leaves its record in
// localStorage too, at once, when it is small enough for it.
const MIRROR = "triq-kept:";
const MIRROR_MAX_BYTES = 1 << 20;

function toBase64(bytes) {
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text);
}

function fromBase64(text) {
    const raw = atob(text);
    const bytes = new Uint8Array(raw.length);
    for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
    return bytes;
}

// The records pages left in localStorage.
function mirrored() {
    const entries = [];
    try {
        for (let i = 0; i < localStorage.length; ++i) {
            const key = localStorage.key(i);
            if (!key?.startsWith(MIRROR)) continue;
            try {
                const entry = JSON.parse(localStorage.getItem(key));
                if (typeof entry?.id !== "string" || typeof entry.bytes !== "string") continue;
                entries.push({ ...entry, bytes: fromBase64(entry.bytes) });
            } catch {
                // not one of ours
            }
        }
    } catch {
        // no localStorage
    }
    return entries;
}

function request(r) {
    return new Promise((resolve, reject) => {
        r.onsuccess = () => resolve(r.result);
        r.onerror = () => reject(r.error);
    });
}

export class RecordStore {
    // `onTrouble()` is called once, the first time the storage fails.
    constructor(id, onTrouble) {
        this.id = id;
        this.onTrouble = onTrouble;
        this.troubled = false;
        this.pending = undefined; // the latest entry to write, null to remove, undefined for none
        this.writing = null;
        this.database = this.openDatabase();
        // Held until the page goes.
        navigator.locks?.request(lockName(id), () => new Promise(() => {})).catch(() => {});
    }

    async openDatabase() {
        try {
            if (!globalThis.indexedDB) throw new Error("no IndexedDB");
            const r = indexedDB.open(DATABASE, 1);
            r.onupgradeneeded = () => r.result.createObjectStore(RECORDS, { keyPath: "id" });
            return await request(r);
        } catch {
            this.trouble();
            return null;
        }
    }

    trouble() {
        if (this.troubled) return;
        this.troubled = true;
        this.onTrouble?.();
    }

    // Keeps the entry of this page (the latest given wins; null removes it).
    keep(entry) {
        if (entry === null) {
            try {
                localStorage.removeItem(MIRROR + this.id);
            } catch {
                // no localStorage
            }
        }
        this.pending = entry === null ? null : { ...entry, id: this.id, time: Date.now() };
        if (!this.writing) this.writing = this.flush();
        return this.writing;
    }

    async flush() {
        const db = await this.database;
        while (this.pending !== undefined) {
            const entry = this.pending;
            this.pending = undefined;
            if (!db) continue;
            try {
                const t = db.transaction(RECORDS, "readwrite");
                const done = new Promise((resolve, reject) => {
                    t.oncomplete = resolve;
                    t.onerror = () => reject(t.error);
                    t.onabort = () => reject(t.error);
                });
                if (entry === null) t.objectStore(RECORDS).delete(this.id);
                else t.objectStore(RECORDS).put(entry);
                await done;
            } catch {
                this.trouble();
            }
        }
        this.writing = null;
    }

    // Keeps the entry of this page at once, as the page goes: in localStorage when it is small
    // (the write to IndexedDB, started too, may not finish).
    keepNow(entry) {
        this.keep(entry);
        try {
            if (entry === null || entry.bytes.length > MIRROR_MAX_BYTES) localStorage.removeItem(MIRROR + this.id);
            else localStorage.setItem(MIRROR + this.id, JSON.stringify({ ...entry, id: this.id, time: Date.now(), bytes: toBase64(entry.bytes) }));
        } catch {
            // full or missing: IndexedDB has what it could take
        }
    }

    // The entries left by pages that are gone, oldest first.
    async left() {
        const db = await this.database;
        let all = [];
        try {
            if (db) all = await request(db.transaction(RECORDS).objectStore(RECORDS).getAll());
        } catch {
            all = [];
        }
        // The newer of the two copies of a page's record.
        const byId = new Map();
        for (const entry of [...all, ...mirrored()]) {
            const other = byId.get(entry.id);
            if (!other || entry.time > other.time) byId.set(entry.id, entry);
        }
        let held;
        try {
            held = new Set(((await navigator.locks?.query())?.held ?? []).map((l) => l.name));
        } catch {
            held = new Set();
        }
        return [...byId.values()].filter((e) => e.id !== this.id && !held.has(lockName(e.id))).sort((a, b) => a.time - b.time);
    }

    async remove(id) {
        try {
            localStorage.removeItem(MIRROR + id);
        } catch {
            // no localStorage
        }
        const db = await this.database;
        if (!db) return;
        try {
            const t = db.transaction(RECORDS, "readwrite");
            t.objectStore(RECORDS).delete(id);
            await new Promise((resolve) => {
                t.oncomplete = resolve;
                t.onerror = resolve;
                t.onabort = resolve;
            });
        } catch {
            // gone already
        }
    }
}
