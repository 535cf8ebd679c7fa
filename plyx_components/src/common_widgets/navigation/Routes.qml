import QtQuick

// The table of routes: every page the module opens, by route name, with the parameters the page takes. The
// frame's navigator holds the one table; the route factory, the directory and every push name a route here.
// A parameter is a required property of its page, so a page opened without one fails at once instead of
// showing empty. An id parameter (assessmentId, seriesId, exerciseId, reliefId) is the id's decimal text,
// never a number.
// The table names each page by its file, not by its type, so that nothing of a page (its imports, the
// plug-ins and libraries they load) is compiled until the page is first opened: the splash page's first
// frame pays only for the splash page. A page's component is made on its first use and kept.
QtObject {
    id: routes

    // route name -> { source: the page's file, relative to this one (or a full URL); parameters: [names] }.
    // The module never changes it; a test may give a table of its own.
    property var table: ({
            "splash-page": {
                "source": "../../features/splash/presentation/SplashPage.qml",
                "parameters": []
            },
            "directory": {
                "source": "../../features/directory/presentation/DirectoryPage.qml",
                "parameters": []
            },
            "empty-keys": {
                "source": "../ErrorEmptyKeysPage.qml",
                "parameters": []
            },
            "assessments": {
                "source": "../../features/assessments/presentation/AssessmentsPage.qml",
                "parameters": []
            },
            "assessment": {
                "source": "../../features/assessment/presentation/AssessmentPage.qml",
                "parameters": ["assessmentId"]
            },
            "assessment-series": {
                "source": "../../features/assessment_series/presentation/AssessmentSeriesPage.qml",
                "parameters": ["seriesId"]
            },
            "prescriptions": {
                "source": "../../features/prescriptions/presentation/PrescriptionsPage.qml",
                "parameters": []
            },
            "prescription": {
                "source": "../../features/prescription/presentation/PrescriptionPage.qml",
                "parameters": ["index", "exerciseId"]
            },
            "health-score": {
                "source": "../../features/health_score/presentation/HealthScorePage.qml",
                "parameters": []
            },
            "movement-health-dashboard": {
                "source": "../../features/dashboard/presentation/HealthDashboardPage.qml",
                "parameters": []
            },
            "relief": {
                "source": "../../features/relief/presentation/ReliefPage.qml",
                "parameters": ["reliefId"]
            },
            "relief-flow": {
                "source": "../../features/relief/presentation/ReliefFlowPage.qml",
                "parameters": ["reliefId"]
            },
            "session-builder": {
                "source": "../../features/session_builder/presentation/SessionBuilderPage.qml",
                "parameters": []
            },
            "minis": {
                "source": "../../features/workout_pregenerated/presentation/SessionsPage.qml",
                "parameters": []
            },
            "quorix-session-loading": {
                "source": "../../features/workout/presentation/session/SessionLoadingPage.qml",
                "parameters": []
            },
            "quorix-session-overview": {
                "source": "../../features/workout/presentation/session/SessionDetailsPage.qml",
                "parameters": []
            },
            "workout-session-screen": {
                "source": "../../features/workout/presentation/session_player/SessionExercisesPage.qml",
                "parameters": []
            }
        })

    // The page components made so far, by route name.
    property var components: ({})

    // Whether `routeName` is in the table.
    function has(routeName: string): bool {
        return Object.keys(routes.table).indexOf(routeName) >= 0;
    }

    // The page component of a route, made on first use. Null for a name that is not in the table, and for a
    // page whose file cannot be loaded (its errors are logged; the next use tries again).
    function page(routeName: string): Component {
        if (!routes.has(routeName))
            return null;
        const made = routes.components[routeName];
        if (made)
            return made;
        const source = Qt.resolvedUrl(routes.table[routeName].source);
        const component = Qt.createComponent(source, Component.PreferSynchronous, routes);
        if (!component) {
            console.warn("the page of the route", routeName, "cannot be made from", source);
            return null;
        }
        if (component.status !== Component.Ready) {
            console.warn("the page of the route", routeName, "cannot be loaded:", component.status === Component.Error ? component.errorString() : "still loading");
            component.destroy();
            return null;
        }
        routes.components[routeName] = component;
        return component;
    }

    // The names of a route's parameters, in the order of its entry in the table.
    function parameters(routeName: string): list<string> {
        return routes.has(routeName) ? routes.table[routeName].parameters : [];
    }

    // The names of every route.
    function names(): list<string> {
        return Object.keys(routes.table);
    }
}
