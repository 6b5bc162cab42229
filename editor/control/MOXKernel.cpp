// The kernel's parts, views, listeners, information and brackets.
#include "editor/control/MOXKernel.h"

#include <algorithm>

#include "editor/document/MOXParserPackage.h"
#include "editor/draw/ShareWorkMemory.h"

namespace qm {

// Wires the parts of one editor window together and relays news between them. The constructor
// binds the callbacks of the document, the recorder and the two word lists to the kernel, then
// registers for the shared work buffer before asking for its first size. View codes go out through
// BroadcastToViews, while information codes go to the listeners and then to NotifyHook. Drawers
// and analyzers are borrowed pointers, so whatever the kernel lends them is withdrawn when they
// are replaced or the kernel goes.
TMOXKernel::TMOXKernel(TShareWorkMemory& workMemory) : workMemory_(workMemory) {
  document_ = std::make_unique<TMOXDocument>();
  document_->OnNotify = TDocumentNotifyEvent::Of<&TMOXKernel::DocumentEventHandler>(this);
  recorder_ = std::make_unique<TEditTextRecorder>();
  recorder_->OnChange = TNotifyEvent::Of<&TMOXKernel::RecorderChanged>(this);
  lineAnalyzer_.SetDocument(document_.get());
  headerWords_.OnChange = TNotifyEvent::Of<&TMOXKernel::HeaderWordsChanged>(this);
  footerWords_.OnChange = TNotifyEvent::Of<&TMOXKernel::FooterWordsChanged>(this);
  TParseProcessor& processor = document_->Processor();
  processor.SetHangChars(&headerWords_);
  processor.SetNoEndChars(&footerWords_);
  // A new document ends its lines as Linux text does; a load takes its file's own line end.
  processor.SetReturnStyle(TReturnStyle::rsLF);
  selectAnalyzer_.SetDocument(document_.get());
  workMemory_.Register(this, TShareWorkMemory::TChangeRoutine::Of<&TMOXKernel::WorkMemoryChanged>(this));
  SetMaxSize(4096);
  UpdateNumberWidth();
}

// Cuts every route back into the kernel before its members are destroyed. Drawers and the token
// analyzer are not owned and may outlive it, so they must not keep its info source or its run
// buffer.
TMOXKernel::~TMOXKernel() {
  workMemory_.Unregister(this);
  if (tokenAnalyzer_) tokenAnalyzer_->SetRunBuffer(nullptr, 0);
  document_->OnNotify = {};
  recorder_->OnChange = {};
  headerWords_.OnChange = {};
  footerWords_.OnChange = {};
  for (TKernelDrawer* drawer : {backDraw_, editorDraw_, gaugeDraw_, static_cast<TKernelDrawer*>(numberDraw_)})
    if (drawer) drawer->SetInfoSource({});
}

namespace {

// Removes one match only, so a handler that was added twice has to be removed twice. The order of
// the rest is kept, because views and listeners are called in registration order.
template <class T>
bool RemoveFirst(std::vector<T>& list, const T& item) {
  auto found = std::find(list.begin(), list.end(), item);
  if (found == list.end()) return false;
  list.erase(found);
  return true;
}

}  // namespace

void TMOXKernel::AddView(TViewHandler handler) { views_.push_back(handler); }

bool TMOXKernel::RemoveView(TViewHandler handler) { return RemoveFirst(views_, handler); }

void TMOXKernel::BroadcastToViews(TViewCode code, intptr_t value) {
  // A copy: a view may leave (its pane closes) while it handles the code.
  const std::vector<TViewHandler> views = views_;
  // A view removed during this loop is still called if its turn had not come, and one added during
  // it first hears the next code.
  for (const TViewHandler& view : views) view(code, value);
}

void TMOXKernel::UpdateLayout() { MetricsChanged(); }

void TMOXKernel::UpdateBitmapWidth() {
  int32_t width = 0;
  // Views receive the address of this local, so they may use it only while the call lasts. With no
  // views the width stays 0.
  BroadcastToViews(TViewCode::QueryTextWidth, reinterpret_cast<intptr_t>(&width));
  rowBitmapWidth_ = width;
}

void TMOXKernel::AddListener(TKernelListener listener) { listeners_.push_back(listener); }

bool TMOXKernel::RemoveListener(TKernelListener listener) { return RemoveFirst(listeners_, listener); }

void TMOXKernel::Notify(TKernelInfo code, intptr_t value) {
  // The copy lets a listener add or remove listeners while it is being called.
  const std::vector<TKernelListener> listeners = listeners_;
  for (const TKernelListener& listener : listeners) listener(code, value);
  if (NotifyHook) NotifyHook(code, value);
}

bool TMOXKernel::GetKernelInfo(TKernelInfo code, intptr_t& value) {
  switch (code) {
    case TKernelInfo::AddListener:
      if (!value) return false;
      // Here value carries the address of a listener rather than a number. The listener is copied
      // into the list, so the caller's object need not live on.
      AddListener(*reinterpret_cast<const TKernelListener*>(value));
      return true;
    case TKernelInfo::RemoveListener:
      return value && RemoveListener(*reinterpret_cast<const TKernelListener*>(value));
    case TKernelInfo::Font:
      // There is no handle to give between SetFont and the next UpdateFont. The metrics below have
      // no such check and answer 0 until they are first measured.
      if (!font_ || !fontSet_) return false;
      value = font_->Handle();
      return true;
    case TKernelInfo::TopMargin: value = topMargin_; return true;
    case TKernelInfo::BottomMargin: value = bottomMargin_; return true;
    case TKernelInfo::CellWidth: value = cellWidth_; return true;
    case TKernelInfo::WrapWidth: value = wrapWidth_; return true;
    case TKernelInfo::TabWidth: value = tabWidth_; return true;
    case TKernelInfo::ReturnWidth: value = returnWidth_; return true;
    case TKernelInfo::LineHeight: value = lineHeight_; return true;
    case TKernelInfo::CharWidth: value = charWidth_; return true;
    case TKernelInfo::MaxCharWidth: value = maxCharWidth_; return true;
    case TKernelInfo::LimitPosition: value = limitPosition_; return true;
    case TKernelInfo::FullSelect: value = fullSelect_; return true;
    case TKernelInfo::WrapColumn: value = wrapColumn_; return true;
    case TKernelInfo::TextLeft: value = textLeft_; return true;
    default:
      return InfoHook && InfoHook(code, value);
  }
}

void TMOXKernel::BeginUpdate() {
  // The count rises before the broadcast, so a view handling UpdateBegin already reads a nesting
  // of 1. EndUpdate likewise reaches 0 before UpdateEnd goes out.
  if (updateNesting_++ == 0) BroadcastToViews(TViewCode::UpdateBegin, 0);
}

void TMOXKernel::EndUpdate() {
  // An end without a begin is ignored, as a negative count would keep the next BeginUpdate from
  // acting.
  if (updateNesting_ == 0) return;
  if (--updateNesting_ == 0) BroadcastToViews(TViewCode::UpdateEnd, 0);
}

void TMOXKernel::BeginUndoGroup() {
  if (undoGroupNesting_++ == 0 && useRecorder_) recorder_->BeginStep();
}

void TMOXKernel::EndUndoGroup() {
  if (undoGroupNesting_ == 0) return;
  // Inner groups join the outer step: with a nesting of 2, the first end only lowers it to 1 and
  // the step stays open.
  if (--undoGroupNesting_ == 0 && useRecorder_) recorder_->EndStep();
}

void TMOXKernel::RecorderChanged(TObject* /*sender*/) {
  if (UndoChangeHook) UndoChangeHook(this);
}

void TMOXKernel::WorkMemoryChanged(TShareWorkMemory& memory) {
  workBuffer_ = memory.Buffer();
  workBufferSize_ = memory.Size();
  // The address may have moved, so the analyzer must get the new one before it writes runs again.
  GiveRunBuffer();
}

void TMOXKernel::GiveRunBuffer() {
  if (!tokenAnalyzer_) return;
  // Division rounds down, so a remainder too small for a whole run is not offered.
  const size_t runs = workBufferSize_ / sizeof(TTokenRun);
  tokenAnalyzer_->SetRunBuffer(reinterpret_cast<TTokenRun*>(workBuffer_),
                               static_cast<int32_t>(std::min<size_t>(runs, INT32_MAX)));
}

void TMOXKernel::BindDrawer(TKernelDrawer*& slot, TKernelDrawer* drawer) {
  // Detaching comes first so that passing the drawer already in the slot leaves it attached.
  if (slot) slot->SetInfoSource({});
  slot = drawer;
  if (slot) slot->SetInfoSource(InfoSource());
}

// Repeats the steps of BindDrawer, because a TKernelNumberDrawer pointer cannot bind to its
// TKernelDrawer*& parameter.
void TMOXKernel::SetNumberDraw(TKernelNumberDrawer* drawer) {
  if (numberDraw_) numberDraw_->SetInfoSource({});
  numberDraw_ = drawer;
  if (numberDraw_) numberDraw_->SetInfoSource(InfoSource());
  // The digits are measured anew by the new drawer.
  numberDigits_ = 0;
  UpdateNumberWidth();
}

void TMOXKernel::SetDrawAnalyzer(TKernelDrawAnalyzer* analyzer) {
  drawAnalyzer_ = analyzer;
  if (drawAnalyzer_) drawAnalyzer_->SetMaxSize(maxSize_ + 1);
}

void TMOXKernel::SetTokenAnalyzer(TTokenAnalyzer* analyzer) {
  if (tokenAnalyzer_) tokenAnalyzer_->SetRunBuffer(nullptr, 0);
  tokenAnalyzer_ = analyzer;
  if (!tokenAnalyzer_) return;
  tokenAnalyzer_->SetDocument(document_.get());
  GiveRunBuffer();
}

void TMOXKernel::SetParserPackage(TMOXParserPackage* package) {
  parserPackage_ = package;
  document_->SetParserPackage(package);
}

}  // namespace qm
