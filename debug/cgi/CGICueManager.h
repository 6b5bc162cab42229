// The queue of CGI requests waiting to run, oldest first. Its one listener hears once per change,
// or once for all the changes made between BeginUpdate and EndUpdate.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "debug/cgi/CGICue.h"
#include "platform/rtl/Object.h"

namespace qm {

class TCGICueManager : public TObject {
public:
  TCGICueManager() = default;
  ~TCGICueManager() override;
  TCGICueManager(const TCGICueManager&) = delete;
  TCGICueManager& operator=(const TCGICueManager&) = delete;

  int32_t Count() const { return static_cast<int32_t>(cues_.size()); }
  // Null for an index outside the queue.
  TCGICue* Items(int32_t index) const;
  // Appends a copy of the request.
  void Add(const TCGICue& cue);
  // An index outside the queue changes nothing.
  void Delete(int32_t index);
  // An empty queue stays silent.
  void Clear();
  // Removes every request of the window (which is going), keeping the others in order.
  void DeleteByWindow(const TCGIRequestWindow* window);

  void BeginUpdate();
  void EndUpdate();
  void Changed();

  std::function<void(TObject* sender)> OnChange;

private:
  std::vector<std::unique_ptr<TCGICue>> cues_;
  int32_t updateCount_ = 0;
  bool changed_ = false;
};

}  // namespace qm
