#include "platform/quicktime/QTAlerts.h"

#include <QMessageBox>
#include <QPushButton>

#include "platform/quicktime/QTDialogRecords.h"
#include "platform/quicktime/QTMemory.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinWindows.h"

namespace {

std::string gParams[4];
PlatformAlertHandler gHandler;

// The resource's bytes; empty when it is missing.
std::vector<UInt8> LoadResource(ResType type, SInt16 id) {
  std::vector<UInt8> bytes;
  Handle h = GetResource(type, id);
  if (!h) return bytes;
  const SInt32 size = GetHandleSize(h);
  if (*h && size > 0)
    bytes.assign(reinterpret_cast<UInt8*>(*h), reinterpret_cast<UInt8*>(*h) + size);
  ReleaseResource(h);
  return bytes;
}

// Replaces every "^0" to "^3" by its parameter.
std::string Substitute(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '^' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '3') {
      out += gParams[text[i + 1] - '0'];
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

DialogItemIndex ShowWithToolkit(const PlatformAlertRequest& request, SInt16 iconID) {
  PlatformInitialize(0, nullptr);
  QMessageBox box;
  switch (iconID) {
    case 0:
      box.setIcon(QMessageBox::Critical);
      break;
    case 1:
      box.setIcon(QMessageBox::Information);
      break;
    case 2:
      box.setIcon(QMessageBox::Warning);
      break;
    default:
      break;
  }
  if (!request.texts.empty()) box.setText(PlatformFromWindows1252(request.texts[0].c_str()));
  QString more;
  for (size_t i = 1; i < request.texts.size(); ++i) {
    if (!more.isEmpty()) more += "\n\n";
    more += PlatformFromWindows1252(request.texts[i].c_str());
  }
  if (!more.isEmpty()) box.setInformativeText(more);
  std::vector<std::pair<QAbstractButton*, DialogItemIndex>> buttons;
  for (const PlatformAlertButton& b : request.buttons) {
    const QMessageBox::ButtonRole role = b.item == 1   ? QMessageBox::AcceptRole
                                         : b.item == 2 ? QMessageBox::RejectRole
                                                       : QMessageBox::DestructiveRole;
    QPushButton* button = box.addButton(PlatformFromWindows1252(b.title.c_str()), role);
    if (b.item == 1) box.setDefaultButton(button);
    if (b.item == 2) box.setEscapeButton(button);
    buttons.emplace_back(button, b.item);
  }
  box.exec();
  for (const auto& [button, item] : buttons)
    if (box.clickedButton() == button) return item;
  return request.buttons.front().item;
}

}  // namespace

void ParamText(ConstStr255Param text0, ConstStr255Param text1, ConstStr255Param text2,
               ConstStr255Param text3) {
  const ConstStr255Param texts[4] = {text0, text1, text2, text3};
  for (int i = 0; i < 4; ++i)
    gParams[i] = texts[i] ? std::string(reinterpret_cast<const char*>(texts[i] + 1), texts[i][0])
                          : std::string();
}

DialogItemIndex Alert(SInt16 alertID, ModalFilterUPP) {
  SAlertTemplate alert;
  const std::vector<UInt8> alertBytes = LoadResource(kAlertType, alertID);
  if (!ReadAlertTemplate(alertBytes.data(), SInt32(alertBytes.size()), alert)) return -1;
  const std::vector<UInt8> itemBytes = LoadResource(kItemListType, alert.itemsID);
  std::vector<SDialogItem> items;
  if (!ReadItemList(itemBytes.data(), SInt32(itemBytes.size()), items)) return -1;
  PlatformAlertRequest request;
  request.alertID = alertID;
  SInt16 iconID = -1;
  for (size_t i = 0; i < items.size(); ++i) {
    const UInt8 kind = items[i].type & ~kItemDisabled;
    if (kind == kButtonItem)
      request.buttons.push_back({DialogItemIndex(i + 1), Substitute(items[i].text)});
    else if (kind == kStaticTextItem)
      request.texts.push_back(Substitute(items[i].text));
    else if (kind == kIconItem && iconID < 0)
      iconID = items[i].resourceID;
  }
  if (request.buttons.empty()) return -1;
  return gHandler ? gHandler(request) : ShowWithToolkit(request, iconID);
}

void PlatformSetAlertHandler(PlatformAlertHandler handler) {
  gHandler = std::move(handler);
}
