// The browser's OrderedWriter: a page has no threads to write on, so each write is made when it
// is queued (the order asked is then the order made), its folder synced with it; its `done` still
// runs at Complete or Flush, as on a desktop. The data folder's copy in IndexedDB is saved after
// the page's current task (cardorin-pre.js).
#include "OrderedWriter.h"

#include "FileIo.h"

namespace cardorin {

OrderedWriter::OrderedWriter(Log& log) : log_(log) {}

OrderedWriter::~OrderedWriter() = default;

void OrderedWriter::Queue(std::string path, Bytes bytes, Done done) {
  std::string error;
  const bool written = WriteFileAtomically(path, bytes, error, true);
  if (!written) log_.Error("File system: cannot " + error);
  finished_.emplace_back(std::move(done), written);
}

void OrderedWriter::Complete() {
  std::vector<std::pair<Done, bool>> finished;
  finished.swap(finished_);
  for (auto& [done, written] : finished)
    if (done) done(written);
}

void OrderedWriter::Flush(bool) {
  Complete();
}

void OrderedWriter::WaitFor(const std::string&) {}

}  // namespace cardorin
