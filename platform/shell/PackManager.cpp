/*
 * Carries each requested pack from its version file through an optional signature and the zip to
 * an installed folder, one step at a time as `poll` is called. A job holds one transfer at a time,
 * and each response decides what is fetched next. Files are unpacked into a staging folder over
 * several polls and merged into place together, and the new version is saved only after that.
 * Failures inside a job are thrown, caught in its `poll` and kept as an error code, which the
 * manager reports once the job has left the list.
 */
#include "shell/PackManager.h"

#include "shell/Files.h"
#include "shell/KeyValueStore.h"
#include "shell/PackStore.h"
#include "shell/Signature.h"
#include "shell/Transport.h"
#include "shell/Zip.h"
#include "shell/detail/Log.h"

#include <algorithm>
#include <system_error>

namespace platform {
namespace {

constexpr std::string_view kVersionStore = "shell/pack-versions";
constexpr std::string_view kStagingFolder = "staging/";
constexpr std::string_view kNamePlaceholder = "DYNAMICALLY_REPLACED_FILE_NAME";

constexpr std::size_t kMaxTextSize = 4096;
constexpr std::size_t kMaxPackSize = 256 * 1024 * 1024;

/// Unpacking is spread over frames by amount and not by time, so that a run repeats. A file weighs at least
/// kFileWeight, since making it costs more than filling it.
constexpr std::size_t kUnpackPerFrame = 4 * 1024 * 1024;
// At 16 KiB each, no more than 256 files fit in one 4 MiB share, however small they are.
constexpr std::size_t kFileWeight = 16 * 1024;

// Not derived from std::exception, so it needs the handler of its own in `Job::poll`.
struct PackFailure {
    PackError code;
    std::string reason;
};

// Text of nothing but white space gives an empty string, which `takeVersion` turns down. "
// 1.2\r\n" gives "1.2".
std::string trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(kSpace) - first + 1));
}

/// Removes what a pack left behind; a failure leaves it for the next start.
void discard(PackStore& store, const std::string& path) noexcept {
    try {
        store.remove(path);
    } catch (const std::exception&) {
    }
}

// The name comes from the version file's address, without its folder and last extension:
// "packs/town.txt" puts "town" in place of the placeholder. An address without the placeholder is
// used as it stands.
std::string zipAddress(const PackRequest& request) {
    std::string url = request.packUrl;
    if (const auto at = url.find(kNamePlaceholder); at != std::string::npos) {
        const std::string file = request.versionUrl.substr(request.versionUrl.rfind('/') + 1);
        url.replace(at, kNamePlaceholder.size(), file.substr(0, file.rfind('.')));
    }
    return url;
}

}

// The version is signed together with the zip, so a signature made for one version does not verify
// for the same zip under another. Trimming makes a final line break in the version file
// irrelevant.
std::string signedPackBytes(std::string_view version, std::string_view zip) {
    std::string bytes = trimmed(version);
    bytes += '\n';
    bytes += zip;
    return bytes;
}

/// One update on its way through: version file, signature when one is asked for, zip, unpacking.
class PackManager::Job {
public:
    // `staging_` is built from `request_`, which works because `request_` is declared before it.
    // The folder is named by the version address alone, so two running jobs must not share one;
    // `update` sees to that.
    Job(PackManager& manager, PackRequest request, PackHandlers handlers)
        : handlers(std::move(handlers)), manager_(manager), request_(std::move(request)),
          staging_(manager.stagingFolder() + hashName(request_.versionUrl) + "/") {
        fetch(Step::Version, request_.versionUrl, kMaxTextSize);
    }

    ~Job() {
        // Nothing is staged before the Unpack step. From then on this clears the leftovers however
        // the job ends, and the comparison relies on Unpack being the last value of Step.
        if (step_ >= Step::Unpack) discard(packStore(), staging_);
    }

    const std::string& versionUrl() const { return request_.versionUrl; }
    bool hasEnded() const { return ended_; }

    void poll() {
        try {
            advance();
        } catch (const PackFailure& failure) {
            fail(failure);
        } catch (const ZipError& error) {
            fail({PackError::BadArchive, error.what()});
        } catch (const std::system_error& error) {
            fail({PackError::Storage, error.what()});
        }
    }

    void reportEnd() const {
        if (error_)
            handlers.onError(*error_);
        else
            handlers.onSuccess();
    }

    PackHandlers handlers;

private:
    enum class Step { Version, Signature, Zip, Unpack };

    void fetch(Step step, std::string url, std::size_t maxSize) {
        step_ = step;
        transfer_ = manager_.transport_.start(
            {.url = std::move(url), .connectTimeout = request_.connectTimeout, .maxResponseSize = maxSize});
    }

    void advance() {
        if (step_ == Step::Unpack) return unpackSome();

        auto response = transfer_->take();
        if (!response) {
            if (step_ == Step::Zip) reportProgress(transfer_->percent());
            return;
        }
        if (!response->isWholeFile()) {
            // A signature request that fails with a status such as 404 counts as a bad signature;
            // one that fails with status 0 is a network error, as for the other files.
            const bool signatureMissing = step_ == Step::Signature && response->status != 0;
            throw PackFailure{signatureMissing ? PackError::BadSignature : PackError::Network, response->describe()};
        }
        if (step_ == Step::Version) return takeVersion(response->body);
        if (step_ == Step::Zip) return takeZip(std::move(*response));
        // Copied into a string of the job's own, since the response is gone by the time the zip
        // arrives.
        signature_ = response->body.view();
        fetch(Step::Zip, zipAddress(request_), kMaxPackSize);
    }

    void takeVersion(std::string_view text) {
        version_ = trimmed(text);
        if (version_.empty()) throw PackFailure{PackError::Network, "the version file is empty"};
        // Versions are compared for equality only, so an older one on the server is installed too.
        // A pack never installed has an empty stored version, which cannot match here because
        // empty text was refused above.
        if (version_ == manager_.storedVersion(versionUrl())) throw PackFailure{PackError::NoNewVersion, {}};
        if (request_.publicKey)
            fetch(Step::Signature, zipAddress(request_) + ".sig", kMaxTextSize);
        else
            fetch(Step::Zip, zipAddress(request_), kMaxPackSize);
    }

    void takeZip(HttpResponse response) {
        reportProgress(100);
        // Checked over the whole zip before any file is staged, with the signature fetched in the
        // step before.
        if (request_.publicKey &&
            !verifySignature(signedPackBytes(version_, response.body.view()), signature_, *request_.publicKey))
            throw PackFailure{PackError::BadSignature, "its signature does not verify"};
        source_ = std::move(response.source);
        // Places in the zip can be turned into places in the source only if the two are equally
        // long. Without a source the files are still staged, from their bytes. This must come
        // before the body is moved away below.
        if (source_ && source_->length != response.body.size()) source_.reset();
        zip_.emplace(std::move(response.body));
        step_ = Step::Unpack;
        // `merge` takes everything below the staging folder, so a leftover file would be installed
        // along with the new pack.
        discard(packStore(), staging_);
        unpackSome();
    }

    void unpackSome() {
        std::size_t ownShare = kUnpackPerFrame;
        // With shared unpacking, jobs draw on one allowance that `PackManager::poll` refills, so
        // those later in the list get what the earlier ones left and may have to wait. Otherwise
        // each job has a full share.
        std::size_t& left = manager_.options_.sharesUnpacking ? manager_.unpackLeft_ : ownShare;
        while (left > 0) {
            const auto file = zip_->nextView();
            if (!file) return install();
            const std::optional<FileSpan> sameAs = spanOf(file->bytes);
            packStore().stage(staging_ + std::string(file->name), file->bytes, sameAs ? &*sameAs : nullptr);
            // A file is never split, so the last one may go over the share; the inner minimum then
            // leaves 0 instead of wrapping round. With 1 MiB left, a file of 10 MiB is still
            // staged whole.
            left -= std::min(left, std::max(file->bytes.size(), kFileWeight));
        }
    }

    /// Where a file that is stored in the zip as it is lies in the zip's source.
    std::optional<FileSpan> spanOf(std::string_view bytes) const {
        const std::string_view archive = zip_->archive();
        // Addresses are compared as integers because the bytes may lie outside the archive's
        // buffer, where comparing the pointers themselves has no defined order.
        const auto start = reinterpret_cast<std::uintptr_t>(archive.data());
        const auto at = reinterpret_cast<std::uintptr_t>(bytes.data());
        if (!source_ || bytes.empty() || at < start || at + bytes.size() > start + archive.size()) return std::nullopt;
        // For a zip that starts at 1000 in its source, a file 52 bytes into the archive is found
        // at 1052.
        return FileSpan{source_->file, source_->offset + (at - start), bytes.size()};
    }

    PackStore& packStore() const { return manager_.files_.store(); }

    void install() {
        const std::string folder = manager_.files_.insideProfile(request_.folder);
        if (folder.empty()) throw PackFailure{PackError::Storage, "its folder lies outside the profile"};
        manager_.files_.forget(folder);
        packStore().merge(staging_, folder);
        // Saved last: if the merge fails, the old version stays on record and the next update does
        // not stop at NoNewVersion.
        if (!manager_.store_.set(kVersionStore, versionUrl(), version_))
            throw PackFailure{PackError::Storage, "its version cannot be saved"};
        ended_ = true;
    }

    void reportProgress(int percent) {
        // Handlers see only rising values, and 0 is not reported, since `percent_` starts there.
        if (percent <= percent_) return;
        percent_ = percent;
        guarded([&] { handlers.onProgress(percent); });
    }

    void fail(const PackFailure& failure) {
        if (failure.code == PackError::Network)
            logWarning("cannot fetch the pack {}: {}", versionUrl(), failure.reason);
        else if (failure.code != PackError::NoNewVersion)
            logError("cannot install the pack {}: {}", versionUrl(), failure.reason);
        error_ = failure.code;
        ended_ = true;
    }

    PackManager& manager_;
    PackRequest request_;
    std::string staging_;
    Step step_ = Step::Version;
    std::unique_ptr<HttpTransfer> transfer_;
    std::string version_;
    std::string signature_;
    std::optional<ZipReader> zip_;
    std::optional<FileSpan> source_;
    int percent_ = 0;
    bool ended_ = false;
    std::optional<PackError> error_;
};

PackManager::PackManager(HttpTransport& transport, Files& files, KeyValueStore& store, PackManagerOptions options)
    : transport_(transport), files_(files), store_(store), options_(options) {
    discard(files_.store(), stagingFolder()); // what a killed run left behind
}

PackManager::~PackManager() = default;

void PackManager::update(PackRequest request, PackHandlers handlers) {
    // A second request for the same version address only swaps the handlers; the running job keeps
    // its first request.
    if (Job* running = findJob(request.versionUrl))
        running->handlers = std::move(handlers);
    else
        jobs_.push_back(std::make_unique<Job>(*this, std::move(request), std::move(handlers)));
}

bool PackManager::isUpdating(std::string_view versionUrl) const {
    return findJob(versionUrl) != nullptr;
}

std::string PackManager::storedVersion(std::string_view versionUrl) const {
    return store_.get(kVersionStore, versionUrl).value_or("");
}

void PackManager::deleteVersion(std::string_view versionUrl) {
    store_.remove(kVersionStore, versionUrl);
}

// By index, since a handler may add jobs. A job leaves the list before its last handler, which may ask for it again.
void PackManager::poll() {
    // Refilled once per call, before any job runs, so that all jobs together stay within one share
    // when it is common to them.
    unpackLeft_ = kUnpackPerFrame;
    for (std::size_t i = 0; i < jobs_.size();) {
        jobs_[i]->poll();
        if (!jobs_[i]->hasEnded()) {
            ++i;
            continue;
        }
        const std::unique_ptr<Job> job = std::move(jobs_[i]);
        // The next job slides into this index, so `i` stays as it is.
        jobs_.erase(jobs_.begin() + static_cast<std::ptrdiff_t>(i));
        // If the handler asks for the same pack again, the new job uses the same staging folder.
        // The old one is destroyed, and clears that folder, at the end of this round, before the
        // new job is first polled.
        guarded([&] { job->reportEnd(); });
    }
}

PackManager::Job* PackManager::findJob(std::string_view versionUrl) const {
    const auto job = std::ranges::find_if(jobs_, [&](const auto& each) { return each->versionUrl() == versionUrl; });
    return job == jobs_.end() ? nullptr : job->get();
}

std::string PackManager::stagingFolder() const {
    return files_.writablePath() + std::string(kStagingFolder);
}

}
