// What start-up asks of the horizons: the scenery manager, the horizon drawer and the
// periodicals that make the thumbnails of the horizon and cloud panoramas.
#pragma once

#include "framework/core/LPeriodical.h"

class UScenery {
 public:
  UScenery();
  ~UScenery();
};
extern UScenery* gScenery;

// Makes the horizon drawer when none exists.
void EnsureHorizonDrawer();
bool HorizonDrawerExists();

class TPanoramaTNCreationPeriodical : public LPeriodical {
 public:
  enum EList { eHorizonsList = 0, eCloudsList = 1 };
  // Repeats every 0.5 s.
  explicit TPanoramaTNCreationPeriodical(EList list);
  void OnTick(const SEventRecord& event) override;
  EList GetList() const { return fList; }

 private:
  EList fList;
};
