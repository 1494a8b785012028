#pragma once
// The holder of pending messages. It lives on the game manager's object for the whole run and
// opens the message overlay (the information panel scene, loaded on top of the current one),
// where one pending message is shown until the player closes it. While it counts as open the
// level end waits.
#include "engine/core/Engine.h"

class InformationPanel : public engine::Behaviour {
public:
    HG_COMPONENT(InformationPanel)
    static inline engine::Ref<InformationPanel> Instance;

    HG_FIELD(bool, SuccessS, false);        // success message pending
    HG_FIELD(bool, WatchV, false);          // infinity-mode message pending
    HG_FIELD(bool, NotEnoughMoneyS, false); // "not enough cash" pending
    HG_FIELD(bool, NoInternetS, false);     // "no connection" pending
    HG_FIELD(bool, IsOpened, false);

    static void describe(engine::Operations<InformationPanel>& ops);

    // The shared panel counts as open (false without one).
    static bool opened();

    void awake() override;
    void update() override;

    void WatchVideoSucc();
    void videoF();
    void Open();
    void NotEnoughMoney();
    void NoInternet();

    bool messagePending() const { return SuccessS || WatchV || NotEnoughMoneyS || NoInternetS; }

private:
    // One overlay at a time: a message raised while it is up waits until the player closes it.
    void openMessageScene();
    bool overlayBusy() const;
    engine::AsyncOperationPtr loading_;
};
