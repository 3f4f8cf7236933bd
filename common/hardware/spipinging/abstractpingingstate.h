#pragma once

class EchosounderSPI_Controller;

// One state of the SPI ping cycle: enter() does the state's work, exit()
// returns the state that follows (a new object, owned by the controller).
class AbstractPingingState
{
public:
    explicit AbstractPingingState(EchosounderSPI_Controller* controller)
        : m_controller(controller)
    {
    }
    virtual ~AbstractPingingState() = default;

    virtual AbstractPingingState* exit() = 0;
    virtual void enter() = 0;

    // The state itself, or a wait of one delay time before it when the
    // controller uses the wait state.
    static AbstractPingingState* createPingOrWaitState(EchosounderSPI_Controller* controller,
                                                       AbstractPingingState* state);

protected:
    EchosounderSPI_Controller* controller() const { return m_controller; }
    // The controller's own steps that states drive.
    void goToNextState();
    void uploadCh1();
    void uploadCh2();
    void resumeFromIdleLater();

private:
    EchosounderSPI_Controller* m_controller;
};
