#pragma once
// Resources from a folder: "Images/x" is Images/x.png (native size and nine-slice borders from
// Images/sprites.tsv), "Sounds/x" is Sounds/x.wav or .ogg, "Fonts/x" is Fonts/x.ttf, and a
// data table "Data/x" is Data/x.tsv.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "cardorin/Log.h"
#include "cardorin/Resources.h"

namespace cardorin {

class FileResources : public Resources {
 public:
  FileResources(std::string root, Log* log);
  std::shared_ptr<Sprite> LoadSprite(const std::string& path) override;
  std::shared_ptr<Font> LoadFont(const std::string& path) override;
  std::shared_ptr<Sound> LoadSound(const std::string& path) override;
  bool HasEffect(const std::string& name) override;
  std::optional<std::string> LoadText(const std::string& path) override;
  std::string Root() const override { return root_; }
  // Prepared pictures go to `prepare` (the renderer's), by resource path; without one they are
  // left alone.
  void Prepare(const std::string& picturePath) override;
  void OnPrepare(std::function<void(const std::string&)> prepare) { prepare_ = std::move(prepare); }
  // The file behind a resource path, empty when there is none.
  std::string FileOf(const std::string& path, const char* const* extensions) const;

 private:
  void ReadManifest();
  std::string root_;
  Log* log_;
  std::map<std::string, std::shared_ptr<Sprite>> sprites_;
  std::map<std::string, std::shared_ptr<Sound>> sounds_;
  std::map<std::string, std::shared_ptr<Font>> fonts_;
  std::map<std::string, bool> missingLogged_;
  std::function<void(const std::string&)> prepare_;
};

}  // namespace cardorin
