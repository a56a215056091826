// The open record kept in the browser's own storage (IndexedDB) as it changes, so that a page
// closed, reloaded or crashed loses nothing: one entry for each page that has unsaved changes,
// the record's .tqp bytes with its name and position. Each page holds a lock named after its
// entry while it lives (Web Locks); an entry whose lock is free was left by a page that is gone,
// and is offered back on the next visit. A full quota or storage that is not there (private
// modes) is reported once; editing goes on.
const DATABASE = "triq-editor";
const RECORDS = "records";
const lockName = (id) => `triq-record:${id}`;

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

    // The entries left by pages that are gone, oldest first.
    async left() {
        const db = await this.database;
        if (!db) return [];
        try {
            const all = await request(db.transaction(RECORDS).objectStore(RECORDS).getAll());
            const held = new Set(((await navigator.locks?.query())?.held ?? []).map((l) => l.name));
            return all.filter((e) => e.id !== this.id && !held.has(lockName(e.id))).sort((a, b) => a.time - b.time);
        } catch {
            return [];
        }
    }

    async get(id) {
        const db = await this.database;
        if (!db) return null;
        try {
            return (await request(db.transaction(RECORDS).objectStore(RECORDS).get(id))) ?? null;
        } catch {
            return null;
        }
    }

    async remove(id) {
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
