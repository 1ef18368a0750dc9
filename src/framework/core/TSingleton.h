// Base of a class with one instance, made on first use and kept until DestroyInstance.
#pragma once

template <class T>
class TSingleton {
 public:
  static T* GetInstance() {
    if (!Slot()) Slot() = new T;
    return Slot();
  }
  // Null until the first GetInstance.
  static T* PeekInstance() { return Slot(); }
  static void DestroyInstance() {
    delete Slot();
    Slot() = nullptr;
  }

 protected:
  TSingleton() = default;
  virtual ~TSingleton() = default;
  TSingleton(const TSingleton&) = delete;
  TSingleton& operator=(const TSingleton&) = delete;

 private:
  static T*& Slot() {
    static T* instance = nullptr;
    return instance;
  }
};
