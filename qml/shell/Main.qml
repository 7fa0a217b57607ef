import QtQuick
import Holdem

// The one window of the client. Screens are laid out on a reference canvas
// (portrait 720×1280 for the login screens, landscape 1280×720 otherwise) that
// is scaled to fit the window; on the desktop the window turns with the
// orientation the screens ask for.
Window {
    id: window

    required property UIManager ui

    readonly property bool portrait: ui.portrait
    // The table is laid out for either shape: a window taller than wide gets
    // the portrait canvas there rather than a letterboxed landscape one.
    readonly property bool portraitCanvas: portrait || (ui.GameScreeen.shown && height > width)
    readonly property size canvasSize: portraitCanvas ? Qt.size(720, 1280) : Qt.size(1280, 720)

    width: portrait ? 450 : 1066
    height: portrait ? 800 : 600
    visible: true
    color: "#06130d"
    title: qsTr("Hold'em")

    // An input whose screen closes takes the focus away with it; the canvas
    // takes it back, so the back key (handled there) keeps working.
    onActiveFocusItemChanged: {
        if (!activeFocusItem || activeFocusItem === contentItem)
            canvas.forceActiveFocus()
    }

    Item {
        id: canvas
        width: window.canvasSize.width
        height: window.canvasSize.height
        anchors.centerIn: parent
        scale: Math.min(window.width / width, window.height / height)
        focus: true

        // The device back key; Escape on a desktop.
        Keys.onBackPressed: window.ui.BackKeyPressed()
        Keys.onEscapePressed: window.ui.BackKeyPressed()

        // safeArea: the screens.
        Item {
            anchors.fill: parent
            visible: window.ui.safeArea.shown

            LoginRegisterView {
                anchors.fill: parent
                panel: window.ui.LoginRegisterScreen
            }
            // Game selection, the lobby and its settings screen.
            LazyView {
                anchors.fill: parent
                view: "../lobby/GameSelectionView.qml"
                viewProperties: ({ panel: window.ui.GameSelectionScreen })
                wanted: window.ui.GameSelectionScreen.shown
            }
            LazyView {
                anchors.fill: parent
                view: "../lobby/LobbyView.qml"
                viewProperties: ({ panel: window.ui.LobbyScreeen })
                wanted: window.ui.LobbyScreeen.shown
            }
            LazyView {
                // With tables in play the table moves down, a little smaller,
                // to leave the strip of mini tables the top of the screen.
                readonly property real stripRoom: window.ui.tableManager.shown ? 108 : 0
                // An open chat takes a column at the left; the table shrinks
                // to the right of it, so the chat covers none of it.
                readonly property real chatRoom: window.ui.GameScreeen.chatPanel.shown && !window.portraitCanvas ? tableChat.width + 8 : 0
                anchors.fill: parent
                anchors.topMargin: stripRoom
                anchors.bottomMargin: -stripRoom
                transformOrigin: chatRoom > 0 ? Item.TopRight : Item.Top
                scale: Math.min((window.canvasSize.height - stripRoom) / window.canvasSize.height,
                                (window.canvasSize.width - chatRoom) / window.canvasSize.width)
                view: "../table/GamePanelView.qml"
                viewProperties: ({ panel: window.ui.GameScreeen, settings: window.ui.settingsPanel })
                wanted: window.ui.GameScreeen.shown
            }
            LazyView {
                id: tableChat
                x: 8
                y: window.portraitCanvas ? 200 : 8 + (window.ui.tableManager.shown ? 108 : 0)
                width: 300
                height: window.portraitCanvas ? 520 : parent.height - y - 8
                view: "../table/chat/TableChatView.qml"
                viewProperties: ({ panel: window.ui.GameScreeen })
                wanted: window.ui.GameScreeen.shown && window.ui.GameScreeen.chatPanel.shown
            }
            // A touch anywhere on the table screen holds back the move to
            // another table for a moment (nothing moves under a finger).
            Item {
                anchors.fill: parent
                visible: window.ui.GameScreeen.shown
                PointHandler {
                    onActiveChanged: if (active) window.ui.tableManager.TableScreenTouched()
                }
            }
            LazyView {
                anchors.fill: parent
                view: "SettingsView.qml"
                viewProperties: ({ panel: window.ui.settingsPanel })
                wanted: window.ui.settingsPanel.shown
            }
            LazyView {
                anchors.fill: parent
                // Below the strip of mini tables, which stays over the screens.
                anchors.topMargin: window.ui.tableManager.shown ? 108 : 0
                view: "../table/history/GameHandHistoryView.qml"
                viewProperties: ({ panel: window.ui.gameHandHistoryPanel, fourColour: window.ui.settingsPanel.fourColourDeck })
                wanted: window.ui.gameHandHistoryPanel.shown
            }
            LazyView {
                anchors.fill: parent
                view: "../table/TournamentWinnerView.qml"
                viewProperties: ({ panel: window.ui.TournamentWinnerPanel })
                wanted: window.ui.TournamentWinnerPanel.shown
            }
        }

        // The mini tables, over the lobby and the table screen, from the
        // first table in play on.
        LazyView {
            view: "../table/multi/MultiTableStrip.qml"
            viewProperties: ({ manager: window.ui.tableManager, fourColour: window.ui.settingsPanel.fourColourDeck })
            wanted: window.ui.tableManager.shown
        }

        // Panels that are not on the first screen load when first shown, so
        // start-up pays only for what it draws.
        LazyView {
            anchors.fill: parent
            view: "HomePanelView.qml"
            viewProperties: ({ panel: window.ui.homePanel })
            wanted: window.ui.homePanel.shown
        }

        // The log viewer, over everything while diagnostic logging is on.
        LazyView {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: parent.height / 3
            z: 200
            view: "LogReporterView.qml"
            viewProperties: ({ reporter: window.ui.reporter })
            wanted: window.ui.reporter.shown
        }

        // Overlays, stacked by their order among the children of main.
        Item {
            anchors.fill: parent
            z: 100

            LazyView {
                anchors.fill: parent
                z: window.ui.panelInApp.siblingIndex
                view: "../account/store/ChipStoreView.qml"
                viewProperties: ({ panel: window.ui.panelInApp })
                wanted: window.ui.panelInApp.shown
            }
            LazyView {
                anchors.fill: parent
                z: window.ui.loader.siblingIndex
                view: "LoaderView.qml"
                viewProperties: ({ loader: window.ui.loader })
                wanted: window.ui.loader.shown
            }
            LazyView {
                anchors.fill: parent
                z: window.ui.messagePanel.siblingIndex
                view: "MessagePanelView.qml"
                viewProperties: ({ panel: window.ui.messagePanel })
                wanted: window.ui.messagePanel.shown
            }
            LazyView {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                height: 56
                z: window.ui.reconnectBar.siblingIndex
                view: "ReconnectBarView.qml"
                viewProperties: ({ bar: window.ui.reconnectBar })
                wanted: window.ui.reconnectBar.shown
            }
            LazyView {
                anchors.fill: parent
                z: window.ui.messagePanelInfo.siblingIndex
                view: "MessagePanelView.qml"
                viewProperties: ({ panel: window.ui.messagePanelInfo })
                wanted: window.ui.messagePanelInfo.shown
            }
            LazyView {
                anchors.fill: parent
                z: window.ui.tournamentMessagePanel.siblingIndex
                view: "TournamentMessagePanelView.qml"
                viewProperties: ({ panel: window.ui.tournamentMessagePanel })
                wanted: window.ui.tournamentMessagePanel.shown
            }
            // The store's own dialog, over every panel of the client.
            LazyView {
                anchors.fill: parent
                z: 1000
                view: "StoreDialogView.qml"
                viewProperties: ({ dialog: window.ui.storeDialog })
                wanted: window.ui.storeDialog !== null && window.ui.storeDialog.shown
            }
        }
    }
}
