import QtQuick
import Holdem.Ui

// The common binding of every view to its node: drawn only while the node is
// shown, with its opacity and scale, stacked by sibling order, turned by its
// rotation, and flown by its motion. With followPosition the item also sits
// at the node's position (for nodes that motions move).
Item {
    id: root

    property Node node: null
    property bool followPosition: false

    visible: node ? node.shown : false
    opacity: node ? node.opacity : 1
    scale: node ? node.scale : 1
    z: node ? node.siblingIndex : 0
    rotation: node ? node.rotation.z : 0

    Binding on x {
        when: root.followPosition && root.node !== null
        value: root.node ? root.node.position.x : 0
    }
    Binding on y {
        when: root.followPosition && root.node !== null
        value: root.node ? root.node.position.y : 0
    }

    transform: [
        Rotation {
            origin.x: root.width / 2
            origin.y: root.height / 2
            axis { x: 1; y: 0; z: 0 }
            angle: root.node ? root.node.rotation.x : 0
        },
        Rotation {
            origin.x: root.width / 2
            origin.y: root.height / 2
            axis { x: 0; y: 1; z: 0 }
            angle: root.node ? root.node.rotation.y : 0
        },
        Translate { id: flight }
    ]

    ParallelAnimation {
        id: flightAnimation
        NumberAnimation { id: flightX; target: flight; property: "x"; easing.type: Easing.OutCubic }
        NumberAnimation { id: flightY; target: flight; property: "y"; easing.type: Easing.OutCubic }
    }

    // The model says where from, where to and how long; this only draws it.
    function startFlight() {
        flightAnimation.stop()
        const m = root.node ? root.node.motion : null
        if (!m) {
            flight.x = 0
            flight.y = 0
            return
        }
        const from = m.fromNode ? m.fromNode.viewItem as Item : null
        const to = m.toNode ? m.toNode.viewItem as Item : null
        if (!from || !to || !root.parent)
            return
        const a = from.mapToItem(root.parent, from.width / 2, from.height / 2)
        const b = to.mapToItem(root.parent, to.width / 2, to.height / 2)
        const cx = root.x + root.width / 2
        const cy = root.y + root.height / 2
        flightX.from = a.x - cx
        flightX.to = b.x - cx
        flightY.from = a.y - cy
        flightY.to = b.y - cy
        flightX.duration = Math.max(0, m.duration * 1000)
        flightY.duration = flightX.duration
        flightAnimation.start()
    }

    Connections {
        target: root.node
        ignoreUnknownSignals: true
        function onMotionChanged() { root.startFlight() }
    }

    function register(previous) {
        if (previous && previous.viewItem === root)
            previous.viewItem = null
        if (root.node)
            root.node.viewItem = root
    }
    property Node registeredNode: null
    onNodeChanged: {
        register(registeredNode)
        registeredNode = node
    }
    Component.onCompleted: {
        register(null)
        registeredNode = node
    }
    Component.onDestruction: {
        if (root.node && root.node.viewItem === root)
            root.node.viewItem = null
    }
}
