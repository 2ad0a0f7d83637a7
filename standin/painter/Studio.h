#pragma once

#include "painter/files/Files.h"

#include <optional>

namespace standin::paint {

/// Where a file lies within another.
struct Span {
    std::size_t offset = 0;
    std::size_t length = 0;
};

/// A painted file as the cache keeps it: a span of a record.
struct KeptFile {
    std::string record;
    Span span;
};

/// Paints entries, each once: the result is kept on disk under a hash of the entry and the painter.
/// Any number of threads and processes may share the folder.
class Studio {
public:
    /// An empty name means the XDG cache folder.
    explicit Studio(const std::string& cacheFolder);

    /// The part of the cache that belongs to this painter, ending with "/".
    const std::string& folder() const { return folder_; }
    /// Writes a file there, if it can.
    void keep(const std::string& name, std::string_view bytes) const;
    static std::string hash(const std::vector<Entry>& entries);

    Painted paint(const Entry& entry) const;
    /// What an earlier run painted for the entry, if it is kept.
    std::optional<Painted> kept(const Entry& entry) const;
    /// Whether it is kept, without reading it.
    bool isKept(const Entry& entry) const;
    /// Paints side by side. With `underFolders` the paths are those that the client knows, else they are relative to
    /// each entry's folder. With `faults`, a faulty entry is noted there and left out.
    Painted paint(const std::vector<Entry>& entries, bool underFolders,
                  std::vector<std::string>* faults = nullptr) const;

    /// The files that paint() gives for these entries, as the spans of the cache that hold them; nothing unless every
    /// entry is kept. They can be read one at a time, where paint() holds them all.
    std::optional<std::map<std::string, KeptFile>> keptFiles(const std::vector<Entry>& entries,
                                                             bool underFolders) const;

private:
    std::string folder_;
};

}
