#pragma once

#include <QByteArray>
#include <QString>

// The file-system primitives of the table store, on POSIX calls. Directories are created 0700 and field
// files 0600: the store holds the remembered login.
namespace store::fs {

bool exists(const QString& path);
bool isDirectory(const QString& path);

// Creates one directory level; false if it exists already or cannot be created.
bool makeDirectory(const QString& path);
// Creates the directory and any missing parents.
bool makeDirectoryPath(const QString& path);
// The same, and the directory itself made the owner's alone (0700) whatever mode it had; false when
// it cannot be made or its mode cannot be set.
bool makePrivateDirectoryPath(const QString& path);

// The whole content of the file; empty when it cannot be opened or read.
QByteArray readAll(const QString& path);

// Replaces the file's content in one step: the bytes go to a temporary file in the same directory, which
// is flushed to disk and renamed over the target. A reader sees either the old or the new content, never
// an empty or partial file, and a crash keeps the old content.
bool replaceAtomically(const QString& path, const QByteArray& bytes);

// Unlinks the file; true also when it did not exist.
bool removeFile(const QString& path);

}  // namespace store::fs
